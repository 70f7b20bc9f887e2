// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/ColourShapes.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TForm2;
}

namespace vexlo {

struct ClockState;
class Talarm;
class ShapeWidget;

// The alarm editor: proposes an alarm one minute after the moment it opens,
// lets the user move its hour and minute within that date, choose a warning,
// a colour and a description, and on OK adds the alarm to the store. It edits
// the shared EditAlarm record, never the scheduler's.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(ClockState& state, QWidget* parent = nullptr);
    ~TForm2() override;

    // Opens the editor modally with every value set afresh, and stores the
    // alarm if it is closed with OK.
    void Execute();

private:
    void BitBtn4Click(); // "OK" pressed, or Enter
    // An arrow of "Heure" (hour or minute) or of "Avertir" clicked.
    void stepField(void (*step)(Talarm&, int direction), int direction, void (TForm2::*show)());
    void Shape1MouseDown(ShapeWidget* shape); // a "Code couleur" square clicked
    void ShowAlarmTime();
    void ShowWarning();

    std::unique_ptr<Ui::TForm2> ui;
    ClockState& state_;
    ColourShapes shapes_{};
};

} // namespace vexlo
