// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace vexlo {

class AlarmStore;
class Talarm;
struct ClockState;
struct UpcomingAlarmMarkerList;

// How the user closed the notification.
struct SnoozeRequest {
    bool repeat = false;
    // Delay of the repeat, 0..60 minutes, counted from the closing minute.
    int minutes = 5;
};

// What a firing alarm reaches beyond the store: the clock window and the
// notification. The program gives its windows; tests give stand-ins.
class AlarmNotification {
public:
    virtual ~AlarmNotification() = default;
    // Restores the clock when it is minimised and brings it forward.
    virtual void bringClockForward() = 0;
    // Shows the notification and waits until the user closes it.
    virtual SnoozeRequest show(const QString& alarmText, const QString& description) = 0;
};

// Markers of the active alarms whose trigger moment lies within now .. now +
// six hours, both ends included, read off the wall clock (WallClockMSecs): at most eight, in the store's order. Lines
// that do not read back are passed over.
void CollectUpcomingAlarmMarkers(const AlarmStore& store, Talarm& scan, const QDateTime& now,
                                 UpcomingAlarmMarkerList& markers);

// Fires, in store order, every active alarm whose trigger moment the wall
// clock has reached by Now::current(), asked afresh for each line since a notification may wait
// minutes. A fired line stays at its row, inactive; a repeat replaces it with
// a new active line without warning.
void FireDueAlarms(AlarmStore& store, Talarm& scan, AlarmNotification& notification);

// The alarm work of one tick of the alarm timer: markers, firing, and the
// title the tick leaves.
QString RunAlarmTick(ClockState& state, AlarmNotification& notification);

// Runs the ticks of one clock. A failing tick passes its error on (to the
// error box) only when the tick before it succeeded: a fault that stays would
// otherwise raise a box every two seconds.
class AlarmScheduler {
public:
    explicit AlarmScheduler(ClockState& state) : state_(state) {}

    // The new title, or nothing after a failure already reported.
    std::optional<QString> tick(AlarmNotification& notification);

private:
    ClockState& state_;
    bool failing_ = false;
};

} // namespace vexlo
