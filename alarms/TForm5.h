#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm5;
}

namespace vexlo {

struct ClockState;

// The alarm notification.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(ClockState& state, QWidget* parent = nullptr);
    ~TForm5() override;

private:
    std::unique_ptr<Ui::TForm5> ui;
    ClockState& state_;
};

} // namespace vexlo
