// SPDX-License-Identifier: MIT

#include "alarms/WindowAlarmNotification.h"

#include "alarms/TForm5.h"

#include <QWidget>

namespace vexlo {

void WindowAlarmNotification::bringClockForward()
{
    // Whether or not the program still counts as active once minimised (it
    // may, without a window manager), a due alarm must be seen. Restoring is
    // the restore event too: the hands start again.
    if (clock_.isMinimized())
        clock_.showNormal();
    clock_.raise();
    clock_.activateWindow();
}

SnoozeRequest WindowAlarmNotification::show(const QString& alarmText, const QString& description)
{
    return notification_ ? notification_->ShowAlarm(alarmText, description) : SnoozeRequest{false, 0};
}

} // namespace vexlo
