#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm8;
}

namespace vexlo {

struct ClockState;

// The time range list.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(ClockState& state, QWidget* parent = nullptr);
    ~TForm8() override;

private:
    std::unique_ptr<Ui::TForm8> ui;
    ClockState& state_;
};

} // namespace vexlo
