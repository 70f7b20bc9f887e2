// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm3;
}

namespace vexlo {

struct ClockState;

// The alarm list: every alarm of the run, one row per stored line, shown
// straight from the store so that changes made while it is open (a fired
// alarm, a repeat) show at once. Several rows may be selected; the delete
// button removes the current row only.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(ClockState& state, QWidget* parent = nullptr);
    ~TForm3() override;

private:
    void Button1Click(); // "Supprimer ligne sélectionnée" pressed

    std::unique_ptr<Ui::TForm3> ui;
    ClockState& state_;
};

} // namespace vexlo
