// SPDX-License-Identifier: MIT

#include "alarms/AlarmScheduler.h"

#include "alarms/AlarmTexts.h"
#include "platform/time/Now.h"
#include "platform/time/WallClock.h"
#include "state/AlarmStore.h"
#include "state/ClockState.h"
#include "state/Talarm.h"

namespace vexlo {

namespace {

// Six hours of the wall clock, not of elapsed time: on the nights the clocks
// change the two differ by an hour.
constexpr qint64 MarkerHorizonMSecs = 6 * 3600 * 1000;

// The index the fired line holds now: its own row unless the store changed
// while the notification waited, then wherever it went, or -1.
int rowOfFiredLine(const AlarmStore& store, int row, const QString& firedLine)
{
    if (row < store.count() && store.line(row) == firedLine)
        return row;
    for (int i = 0; i < store.count(); ++i)
        if (store.line(i) == firedLine)
            return i;
    return -1;
}

void fire(AlarmStore& store, Talarm& scan, int row, AlarmNotification& notification)
{
    notification.bringClockForward();
    scan.Active = false;
    const QString firedLine = scan.ToLine(255);
    store.replace(row, firedLine);

    const SnoozeRequest answer = notification.show(AlarmNotificationText(scan), scan.Description);
    if (!answer.repeat)
        return;
    scan.SetDateTime(Now::current());
    scan.AddMinutes(static_cast<std::uint16_t>(qBound(0, answer.minutes, 60)));
    // The user may have deleted the fired line meanwhile; never delete another.
    if (const int at = rowOfFiredLine(store, row, firedLine); at >= 0)
        store.remove(at);
    scan.Active = true;
    scan.WarningMinutes = 0;
    store.add(scan.ToLine(255));
}

} // namespace

void CollectUpcomingAlarmMarkers(const AlarmStore& store, Talarm& scan, const QDateTime& now,
                                 UpcomingAlarmMarkerList& markers)
{
    markers.MarkerCount = 0;
    const qint64 from = WallClockMSecs(now);
    const qint64 limit = from + MarkerHorizonMSecs;
    const int n = store.count();
    for (int i = 0; i < n && markers.MarkerCount < UpcomingAlarmMarkerList::Capacity; ++i) {
        if (!scan.FromLine(store.line(i)) || !scan.Active)
            continue;
        const qint64 t = scan.TriggerWallClock();
        if (t < from || t > limit)
            continue;
        AlarmMarker& marker = markers.Markers[static_cast<std::size_t>(markers.MarkerCount++)];
        marker.MarkerHour = scan.Hour;
        marker.MarkerMinute = scan.Minute;
        marker.MarkerColour = scan.CodeToColour();
    }
}

void FireDueAlarms(AlarmStore& store, Talarm& scan, AlarmNotification& notification)
{
    // Counted once: a repeat added behind the current row is reached in this
    // same pass, one added before it waits for the next tick.
    const int n = store.count();
    for (int i = 0; i < n && i < store.count(); ++i) {
        if (!scan.FromLine(store.line(i)) || !scan.Active)
            continue;
        if (WallClockMSecs(Now::wallClock()) >= scan.TriggerWallClock())
            fire(store, scan, i, notification);
    }
}

QString RunAlarmTick(ClockState& state, AlarmNotification& notification)
{
    // The wall clock's reading: the same date and time of day as the
    // current moment, without asking the system for the zone each time.
    CollectUpcomingAlarmMarkers(*state.Alarms, *state.ScanAlarm, Now::wallClock(), state.UpcomingAlarmMarkers);
    FireDueAlarms(*state.Alarms, *state.ScanAlarm, notification);
    return AlarmTitle(state.UpcomingAlarmMarkers);
}

std::optional<QString> AlarmScheduler::tick(AlarmNotification& notification)
{
    try {
        QString title = RunAlarmTick(state_, notification);
        failing_ = false;
        return title;
    } catch (...) {
        if (std::exchange(failing_, true))
            return std::nullopt;
        throw;
    }
}

} // namespace vexlo
