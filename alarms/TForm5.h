// SPDX-License-Identifier: MIT

#pragma once

#include "alarms/AlarmScheduler.h"
#include "platform/widgets/ActivatingDialog.h"

#include <memory>

namespace Ui {
class TForm5;
}

namespace vexlo {

struct ClockState;
class SoundDevice;

// The alarm notification: the alarm's text and description, the sound of the
// settings as it opens, and the offer to warn again a few minutes later.
class TForm5 : public ActivatingDialog {
    Q_OBJECT
public:
    explicit TForm5(const ClockState& state, QWidget* parent = nullptr);
    ~TForm5() override;

    // Shows the alarm modally; answers the repeat the user asked for.
    SnoozeRequest ShowAlarm(const QString& alarmText, const QString& description);

    int SnoozeMinutes() const { return snoozeMinutes_; }
    // Where the sounds go; the program's own device unless a test gives one.
    void setSoundDevice(SoundDevice& device) { sound_ = &device; }

protected:
    // Rings and resets the repeat once per showing.
    void FormActivate() override; // an alarm came and the notification opened

private:
    void CheckBox1Click();       // "Prévenir à nouveau" ticked or unticked
    void SpinButton1UpClick();   // up arrow beside the minutes of the repeat
    void SpinButton1DownClick(); // down arrow beside the minutes of the repeat
    void showSnooze();

    std::unique_ptr<Ui::TForm5> ui;
    const ClockState& state_;
    SoundDevice* sound_;
    int snoozeMinutes_ = 5;
};

} // namespace vexlo
