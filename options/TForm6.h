#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm6;
}

namespace vexlo {

struct ClockState;

// The picture framing dialog.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(ClockState& state, QWidget* parent = nullptr);
    ~TForm6() override;

private:
    std::unique_ptr<Ui::TForm6> ui;
    ClockState& state_;
};

} // namespace vexlo
