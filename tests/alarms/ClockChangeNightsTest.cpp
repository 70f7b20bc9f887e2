// SPDX-License-Identifier: MIT

// The scheduler on the two nights a year the clocks change, in Paris: in
// spring 02:00 CET becomes 03:00 CEST (01:00 UTC), in autumn 03:00 CEST
// becomes 02:00 CET (01:00 UTC). Alarm times are read off the wall clock.

#include "alarms/AlarmScheduler.h"
#include "state/ClockState.h"
#include "support/LocalZone.h"
#include "AlarmTestSupport.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// The local moment of a UTC date and time.
QDateTime fromUtc(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second), Qt::UTC).toLocalTime();
}

// An active alarm line for a wall-clock time, which need not exist as a
// moment of the zone.
QString lineFor(int month, int day, int hour, int minute, int warning = 0, const QString& description = {})
{
    Talarm alarm;
    alarm.Active = true;
    alarm.Year = 2024;
    alarm.Month = static_cast<std::uint16_t>(month);
    alarm.Day = static_cast<std::uint16_t>(day);
    alarm.Hour = static_cast<std::uint16_t>(hour);
    alarm.Minute = static_cast<std::uint16_t>(minute);
    alarm.WarningMinutes = warning;
    alarm.Description = description;
    return alarm.ToLine(255);
}

class ClockChangeNight : public ::testing::Test {
protected:
    LocalZone zone{"Europe/Paris"};
    ClockState state;
    AlarmStore& store = *state.Alarms;
    TestClock clock{fromUtc(3, 30, 23, 58, 30)};
    RecordingNotification notification{store};

    QString tick() { return RunAlarmTick(state, notification); }
    void emptyStore()
    {
        while (store.count() > 0)
            store.remove(0);
        notification.shown.clear();
    }
};

TEST_F(ClockChangeNight, TheZoneHasTheNightsTheTestsAssume)
{
    EXPECT_EQ(fromUtc(3, 31, 0, 59, 59).time(), QTime(1, 59, 59));
    EXPECT_EQ(fromUtc(3, 31, 1, 0).time(), QTime(3, 0));
    EXPECT_EQ(fromUtc(10, 27, 0, 59, 59).time(), QTime(2, 59, 59));
    EXPECT_EQ(fromUtc(10, 27, 1, 0).time(), QTime(2, 0));
}

TEST_F(ClockChangeNight, AlarmAtATimeTheClocksSkipShowsUntilAndFiresAtThree)
{
    clock.now = fromUtc(3, 30, 23, 58, 30); // 00:58:30 CET
    store.add(lineFor(3, 31, 2, 59, 0, QStringLiteral("Saut")));
    // Twice the last pass of the hour before the change, then its last second.
    for (const QDateTime& at : {clock.now, fromUtc(3, 31, 0, 58, 30), fromUtc(3, 31, 0, 59, 59)}) {
        SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
        clock.now = at;
        EXPECT_EQ(tick(), "Quarn 2h59");
        EXPECT_TRUE(notification.shown.empty());
    }
    clock.now = fromUtc(3, 31, 1, 0, 1); // 03:00:01 CEST, the next tick
    tick();
    ASSERT_EQ(notification.shown.size(), 1u);
    EXPECT_EQ(notification.shown[0].text, "Alarme 2 h 59 mn");
    EXPECT_EQ(notification.shown[0].store, QStringList{"0202403310259000Saut"});
    EXPECT_EQ(tick(), "Quarn");
    EXPECT_EQ(notification.shown.size(), 1u);
}

TEST_F(ClockChangeNight, RepeatIntoTheSkippedHourComesBackAtThree)
{
    clock.now = fromUtc(3, 31, 0, 58, 10); // 01:58:10 CET
    store.add(lineFor(3, 31, 1, 58));
    notification.answer = [this](const RecordingNotification::Shown&) {
        return SnoozeRequest{notification.shown.size() == 1, 5};
    };

    tick();
    ASSERT_EQ(notification.shown.size(), 1u);
    EXPECT_EQ(storeLines(store), QStringList{"1202403310203000"});
    for (const QDateTime& at : {fromUtc(3, 31, 0, 58, 12), fromUtc(3, 31, 0, 59, 59)}) {
        clock.now = at;
        EXPECT_EQ(tick(), "Quarn 2h03");
        EXPECT_EQ(notification.shown.size(), 1u);
    }
    clock.now = fromUtc(3, 31, 1, 0, 1); // 03:00:01 CEST
    tick();
    ASSERT_EQ(notification.shown.size(), 2u);
    EXPECT_EQ(notification.shown[1].text, "Alarme 2 h 03 mn");
}

TEST_F(ClockChangeNight, SixHoursAheadAreSixHoursOfTheWallClockOnBothNights)
{
    struct Case {
        const char* name;
        QDateTime now;
        int month, day, hour, minute, warning;
        bool marked;
    };
    const Case cases[] = {
        // Spring, 01:26 CET: six hours on the clock's face are five elapsed.
        {"spring, six wall-clock hours ahead", fromUtc(3, 31, 0, 26), 3, 31, 7, 26, 0, true},
        {"spring, a minute beyond", fromUtc(3, 31, 0, 26), 3, 31, 7, 27, 0, false},
        {"spring, six elapsed hours ahead", fromUtc(3, 31, 0, 26), 3, 31, 8, 26, 0, false},
        {"spring, the warning counts", fromUtc(3, 31, 0, 26), 3, 31, 7, 36, 10, true},
        {"spring, the skipped hour itself", fromUtc(3, 31, 0, 26), 3, 31, 2, 30, 0, true},
        // Autumn, 00:55 CEST: six hours on the clock's face are seven elapsed.
        {"autumn, six wall-clock hours ahead", fromUtc(10, 26, 22, 55), 10, 27, 6, 55, 0, true},
        {"autumn, a minute beyond", fromUtc(10, 26, 22, 55), 10, 27, 6, 56, 0, false},
        {"autumn, a minute back", fromUtc(10, 26, 22, 55), 10, 27, 0, 54, 0, false},
        // Autumn, 02:10 CET, the hour's second pass: 02:05 has passed.
        {"autumn, the repeated hour already gone by", fromUtc(10, 27, 1, 10), 10, 27, 2, 5, 0, false},
        {"autumn, later in the repeated hour", fromUtc(10, 27, 1, 10), 10, 27, 2, 40, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyStore();
        clock.now = c.now;
        // Inactive, it would neither mark nor fire; kept active, a passed one fires.
        store.add(lineFor(c.month, c.day, c.hour, c.minute, c.warning));
        tick();
        ASSERT_EQ(state.UpcomingAlarmMarkers.MarkerCount, c.marked ? 1 : 0);
        if (c.marked) {
            EXPECT_EQ(state.UpcomingAlarmMarkers.Markers[0].MarkerHour, c.hour);
            EXPECT_EQ(state.UpcomingAlarmMarkers.Markers[0].MarkerMinute, c.minute);
        }
    }
}

TEST_F(ClockChangeNight, TimeOfTheRepeatedHourFiresOnce)
{
    clock.now = fromUtc(10, 27, 0, 0); // 02:00 CEST
    store.add(lineFor(10, 27, 2, 30, 0, QStringLiteral("Une fois")));
    store.add(lineFor(10, 27, 4, 0));
    int fired = 0;
    // Every two seconds from 02:00 CEST until 03:00 CET, across the change.
    for (QDateTime at = clock.now; at <= fromUtc(10, 27, 2, 0); at = at.addSecs(2)) {
        clock.now = at;
        tick();
        if (notification.shown.size() > static_cast<std::size_t>(fired)) {
            ++fired;
            EXPECT_EQ(at, fromUtc(10, 27, 0, 30)) << "fired at " << at.toString(Qt::ISODate).toStdString();
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(storeLines(store), QStringList({"0202410270230000Une fois", "1202410270400000"}));
}

} // namespace
} // namespace vexlo
