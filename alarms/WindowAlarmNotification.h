// SPDX-License-Identifier: MIT

#pragma once

#include "alarms/AlarmScheduler.h"

class QWidget;

namespace vexlo {

class TForm5;

// A firing alarm as the user meets it: the clock window comes forward and the
// notification dialog waits for them.
class WindowAlarmNotification final : public AlarmNotification {
public:
    WindowAlarmNotification(QWidget& clock, TForm5* notification) : clock_(clock), notification_(notification) {}

    void bringClockForward() override;
    SnoozeRequest show(const QString& alarmText, const QString& description) override;

private:
    QWidget& clock_;
    TForm5* notification_;
};

} // namespace vexlo
