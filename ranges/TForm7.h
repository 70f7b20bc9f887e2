#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TForm7;
}

namespace vexlo {

struct ClockState;

// The time range editor.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(ClockState& state, QWidget* parent = nullptr);
    ~TForm7() override;

private:
    std::unique_ptr<Ui::TForm7> ui;
    ClockState& state_;
};

} // namespace vexlo
