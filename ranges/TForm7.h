// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/ActivatingDialog.h"
#include "platform/widgets/ColourShapes.h"

#include <QPoint>

#include <memory>

namespace Ui {
class TForm7;
}

namespace vexlo {

class ShapeWidget;
struct ClockState;
struct TimeRange;

// The time range editor: shapes the range added last in the clock's range
// table while the clock keeps drawing it.
class TForm7 : public ActivatingDialog {
    Q_OBJECT
public:
    // Where the editor opens on the screen.
    static constexpr QPoint DesignedPosition{200, 108};

    explicit TForm7(ClockState& state, QWidget* parent = nullptr);
    ~TForm7() override;

private:
    void FormActivate() override; // the editor opened ("Plage horaire")
    void ShowStartTime();
    void ShowEndTime();
    void Shape1MouseDown(ShapeWidget* sender); // a "Code couleur" square clicked
    // Runs one step on the range being edited and shows both times again.
    void step(void (*stepper)(TimeRange&)); // an arrow beside "Heure début" or "Heure Fin" pressed
    TimeRange* editedRange();

    std::unique_ptr<Ui::TForm7> ui;
    ClockState& state_;
    ColourShapes swatches_{};
};

} // namespace vexlo
