// SPDX-License-Identifier: MIT

// Forty-eight hours of alarm ticks, two seconds apart, through the same code
// the clock window runs, with alarms over both days, repeats and deletions.

#include "alarms/AlarmScheduler.h"
#include "state/ClockState.h"
#include "AlarmTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Runs a planned set of alarms through the scheduler on a simulated clock, then checks the outcome
// against times worked out from the plan alone. Each pass of the loop applies the plan's additions
// and deletions, ticks the scheduler and notes which markers the clock state shows. Afterwards the
// recorded notifications, the marker sightings and the final store lines are compared with the
// plan. Time moves only between passes, so a notification opens and closes at the same moment.
const QDateTime start = moment(2026, 6, 10, 0, 0);
const QDateTime end = start.addDays(2);

struct Planned {
    const char* name;
    QDateTime at;
    int warning = 0;
    int colour = 0;
    std::optional<QDateTime> added;   // from the start when not given
    std::optional<QDateTime> deleted; // the user deletes it in the list
    // A negative value asks for no repeat, while 0 does ask for one, due in the very minute the
    // notification closes.
    int repeatMinutes = -1;           // the first notification asks for a repeat
};

QDateTime day(int d, int hour, int minute)
{
    // addSecs counts elapsed seconds, so hour and minute match the wall clock only while no clock
    // change falls within these days.
    return start.addDays(d).addSecs(hour * 3600 + minute * 60);
}

const std::vector<Planned> plan = {
    {"deux a une heure", day(0, 1, 0), 0, 1, {}, {}, -1},
    {"deux a une heure bis", day(0, 1, 0), 0, 2, {}, {}, -1},
    {"avec repetition", day(0, 6, 30), 15, 3, {}, {}, 5},
    {"une heure avant", day(0, 12, 0), 60, 4, {}, {}, -1},
    {"minuit passe", day(0, 23, 59), 0, 5, {}, {}, 3},
    {"avertie la veille", day(1, 0, 30), 45, 6, {}, {}, -1},
    {"supprimee avant", day(1, 8, 0), 0, 7, {}, day(1, 7, 0), -1},
    {"ajoutee en retard", day(1, 9, 0), 10, 0, day(1, 8, 55), {}, -1},
    {"repetee sans delai", day(1, 15, 0), 0, 1, {}, {}, 0},
    {"le soir", day(1, 20, 0), 5, 2, {}, {}, -1},
    {"supprimee tot", day(1, 22, 0), 0, 3, {}, day(0, 10, 0), -1},
    {"apres la fin", day(2, 4, 0), 0, 4, {}, {}, -1},
};

QDateTime triggerOf(const Planned& p)
{
    return p.at.addSecs(-60 * p.warning);
}

// The text has to equal the stored line exactly: deletion looks it up with indexOf, and the final
// check compares whole lines.
QString lineOf(const Planned& p, bool active = true)
{
    return alarmLine({p.at, p.warning, p.colour, p.name, active});
}

// The day is left out, so plan entries that agree in hour, minute and colour would share one
// sighting.
QString markerKey(int hour, int minute, Colour colour)
{
    return QStringLiteral("%1:%2/%3").arg(hour).arg(minute).arg(colour);
}

struct MarkerSighting {
    QDateTime first, last;
};

TEST(AlarmSimulation, FortyEightHoursOfTicksFireEachAlarmOnceAndOnTime)
{
    ClockState state;
    AlarmStore& store = *state.Alarms;
    TestClock clock(start);
    RecordingNotification notification(store);
    std::map<QString, int> shownCount;
    notification.answer = [&](const RecordingNotification::Shown& s) {
        // Counting by description lets only the first showing ask for a repeat; otherwise a
        // repeating alarm would ask again each time it came back.
        const int count = ++shownCount[s.description];
        for (const Planned& p : plan)
            if (s.description == p.name && p.repeatMinutes >= 0 && count == 1)
                return SnoozeRequest{true, p.repeatMinutes};
        return SnoozeRequest{false, 5};
    };
    AlarmScheduler scheduler(state);
    std::map<QString, MarkerSighting> markers;

    for (const Planned& p : plan)
        if (!p.added)
            store.add(lineOf(p));
    for (; clock.now < end; clock.now = clock.now.addSecs(2)) {
        for (const Planned& p : plan) {
            // An empty optional equals no time. A given one must lie on a two-second step from the
            // start, or the loop passes over it and it is never applied.
            if (p.added == clock.now)
                store.add(lineOf(p));
            if (p.deleted == clock.now)
                store.remove(storeLines(store).indexOf(lineOf(p)));
        }
        const QDateTime tickStart = clock.now;
        scheduler.tick(notification);
        for (int i = 0; i < state.UpcomingAlarmMarkers.MarkerCount; ++i) {
            const AlarmMarker& m = state.UpcomingAlarmMarkers.Markers[static_cast<std::size_t>(i)];
            MarkerSighting& seen = markers[markerKey(m.MarkerHour, m.MarkerMinute, m.MarkerColour)];
            if (!seen.first.isValid())
                seen.first = tickStart;
            seen.last = tickStart;
        }
    }

    // Every firing, by name, in order.
    std::map<QString, std::vector<QDateTime>> fired;
    for (const auto& s : notification.shown)
        fired[s.description].push_back(s.at);

    QStringList expectedStore;
    for (const Planned& p : plan) {
        SCOPED_TRACE(p.name);
        const QDateTime trigger = triggerOf(p);
        // An alarm added after its trigger can fire only once it is in the store: a 09:00 alarm
        // with 10 minutes' warning triggers at 08:50, but added at 08:55 it is expected at 08:55.
        const QDateTime visible = std::max(p.added.value_or(start), trigger);
        // Deletions are applied before the tick of the same pass, so one at the trigger moment
        // itself still prevents the firing.
        const bool deleted = p.deleted && *p.deleted <= trigger;
        const auto& times = fired[p.name];
        if (deleted || trigger >= end) {
            EXPECT_TRUE(times.empty());
            if (!deleted)
                expectedStore << lineOf(p);
            continue;
        }
        ASSERT_EQ(times.size(), p.repeatMinutes >= 0 ? 2u : 1u);
        EXPECT_GE(times[0], visible);
        EXPECT_LE(times[0], visible.addSecs(2));

        // The markers: from six hours before the trigger moment (to the tick)
        // until it fires, then never again.
        const MarkerSighting seen =
            markers[markerKey(p.at.time().hour(), p.at.time().minute(), AlarmCodeColour(p.colour))];
        // An alarm added during the run may miss the start of its six hours, so only those present
        // from the beginning are held to it.
        if (!p.added) {
            const QDateTime from = std::max(start, trigger.addSecs(-6 * 3600));
            EXPECT_GE(seen.first, from);
            EXPECT_LE(seen.first, from.addSecs(2));
        }
        EXPECT_LE(seen.last, trigger);

        if (p.repeatMinutes < 0) {
            expectedStore << lineOf(p, false);
            continue;
        }
        // The repeat: due the given minutes after the closing minute.
        QDateTime repeat = times[0].addSecs(60 * p.repeatMinutes);
        // Dropping the seconds matters when the firing came a tick late: 06:15:02 plus 5 minutes
        // gives 06:20:02, but the repeat is due at 06:20:00.
        repeat.setTime(QTime(repeat.time().hour(), repeat.time().minute()));
        EXPECT_GE(times[1], repeat);
        EXPECT_LE(times[1], repeat.addSecs(2));
        // The repeat takes over the alarm's line, with its new time and no warning, so one
        // inactive line is expected and not two.
        expectedStore << alarmLine({repeat, 0, p.colour, p.name, false});
    }
    // Nine alarms fire and three of them repeat once.
    EXPECT_EQ(notification.shown.size(), 12u);

    QStringList actual = storeLines(store);
    actual.sort();
    expectedStore.sort();
    EXPECT_EQ(actual, expectedStore);
    // At the last tick, 23:59:58, the 04:00 alarm of the next day is the one still ahead, about
    // four hours off.
    ASSERT_EQ(state.UpcomingAlarmMarkers.MarkerCount, 1);
    EXPECT_EQ(state.UpcomingAlarmMarkers.Markers[0].MarkerHour, 4);
    EXPECT_EQ(state.UpcomingAlarmMarkers.Markers[0].MarkerMinute, 0);
}

} // namespace
} // namespace vexlo
