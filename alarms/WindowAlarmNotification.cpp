#include "alarms/WindowAlarmNotification.h"

#include "alarms/TForm5.h"

#include <QGuiApplication>
#include <QWidget>

namespace vexlo {

void WindowAlarmNotification::bringClockForward()
{
    // Restoring is the restore event too: the hands start again.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive && clock_.isMinimized())
        clock_.showNormal();
    clock_.raise();
    clock_.activateWindow();
}

SnoozeRequest WindowAlarmNotification::show(const QString& alarmText, const QString& description)
{
    return notification_ ? notification_->ShowAlarm(alarmText, description) : SnoozeRequest{false, 0};
}

} // namespace vexlo
