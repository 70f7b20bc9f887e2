#pragma once

#include <QDialog>

#include <memory>

class QSlider;

namespace Ui {
class TForm4;
}

namespace vexlo {

struct ClockState;

// The options dialog.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(ClockState& state, QWidget* parent = nullptr);
    ~TForm4() override;

    // The opacity slider, 50..255, that the clock window reads.
    QSlider* trckbr1() const;

private:
    void FormCreate();

    std::unique_ptr<Ui::TForm4> ui;
    ClockState& state_;
};

} // namespace vexlo
