#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm3;
}

namespace vexlo {

struct ClockState;

// The alarm list.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(ClockState& state, QWidget* parent = nullptr);
    ~TForm3() override;

private:
    std::unique_ptr<Ui::TForm3> ui;
    ClockState& state_;
};

} // namespace vexlo
