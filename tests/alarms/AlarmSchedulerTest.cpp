// SPDX-License-Identifier: MIT

// The scheduler's passes, run with a chosen "now" and a notification that
// closes at once.

#include "alarms/AlarmScheduler.h"
#include "alarms/AlarmTexts.h"
#include "state/ClockState.h"
#include "AlarmTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Each test sets the clock, fills the store and runs passes by hand; no timer is involved. The
// notification records what it was shown, together with the store's lines at that moment, so tests
// can check the order of firing and showing. The members depend on their order: store refers into
// state, and notification is built on store.
class Scheduler : public ::testing::Test {
protected:
    ClockState state;
    AlarmStore& store = *state.Alarms;
    TestClock clock{moment(2024, 3, 15, 10, 0)};
    RecordingNotification notification{store};

    // The store chooses the row, so a line does not always stand where it was added. Tests that
    // depend on a row check it first.
    void add(const AlarmFields& fields) { store.add(alarmLine(fields)); }
    QString tick() { return RunAlarmTick(state, notification); }
    const UpcomingAlarmMarkerList& markers() const { return state.UpcomingAlarmMarkers; }
};

TEST_F(Scheduler, EmptyStoreLeavesNoMarkerAndTheShortTitle)
{
    // A count left over from an earlier tick, which the pass must clear even with no alarm to look
    // at.
    state.UpcomingAlarmMarkers.MarkerCount = 3;
    EXPECT_EQ(tick(), "Quarn");
    EXPECT_EQ(markers().MarkerCount, 0);
    EXPECT_TRUE(notification.shown.empty());
    EXPECT_EQ(notification.broughtForward, 0);
}

// The trigger is the alarm's time less its warning, and it alone decides both marking and firing.
// The marker itself shows the alarm's time.
TEST_F(Scheduler, MarksTriggerMomentsFromNowToSixHoursAheadAndFiresThoseThatHaveCome)
{
    struct Case {
        int triggerOffsetSeconds;
        bool marked;
        bool fires;
    };
    // Offsets are whole minutes because a stored line has no seconds. With the clock at 10:00, the
    // first case triggers at 16:00 for an alarm at 16:15 and is marked; a trigger at 16:01 is not.
    // A trigger at 9:59 gets no marker although its alarm, at 10:14, is still to come.
    const Case cases[] = {
        {6 * 3600, true, false},       // the far end is included
        {6 * 3600 + 60, false, false}, // a minute beyond it
        {60, true, false},
        {0, true, true},    // due this very second
        {-60, false, true}, // passed: no marker, fires at once
        {-3600, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.triggerOffsetSeconds);
        while (store.count() > 0)
            store.remove(0);
        notification.shown.clear();
        // The warning moves the trigger, never the marker's place.
        add({clock.now.addSecs(c.triggerOffsetSeconds + 15 * 60), 15, 4, "x"});
        // Reads the stored line back, so the marker is compared with what the store holds, already
        // cut to the minute.
        const Talarm expected = [&] {
            Talarm a;
            a.FromLine(store.line(0));
            return a;
        }();

        tick();
        ASSERT_EQ(markers().MarkerCount, c.marked ? 1 : 0);
        if (c.marked) {
            EXPECT_EQ(markers().Markers[0].MarkerHour, expected.Hour);
            EXPECT_EQ(markers().Markers[0].MarkerMinute, expected.Minute);
            EXPECT_EQ(markers().Markers[0].MarkerColour, AlarmCodeColour(4));
        }
        EXPECT_EQ(notification.shown.size(), c.fires ? 1u : 0u);
        // Firing turns the line's leading 1 into 0; lines that did not fire must keep their 1.
        EXPECT_EQ(store.line(0).startsWith('0'), c.fires);
    }
}

TEST_F(Scheduler, FiredLinesNeitherMarkNorFire)
{
    // The first of these would be overdue and the second would be the next alarm if they were
    // active. The title must therefore say 10h20 and not 10h10.
    add({clock.now.addSecs(-600), 0, 0, "passee", false});
    add({clock.now.addSecs(600), 0, 0, "passera", false});
    add({clock.now.addSecs(1200), 0, 0, "a venir"});
    const QStringList before = storeLines(store);

    EXPECT_EQ(tick(), "Quarn 10h20");
    EXPECT_EQ(markers().MarkerCount, 1);
    EXPECT_TRUE(notification.shown.empty());
    EXPECT_EQ(storeLines(store), before);
}

TEST_F(Scheduler, TenAlarmsDueGiveEightMarkersInStoreOrderAndTheTitleOfTheFirst)
{
    // The alarms run from 10:20 to 13:20, all within six hours, so only the limit of eight markers
    // can drop the last two, at 13:00 and 13:20. The colours differ among the first eight, which
    // shows up a marker that took another alarm's colour.
    for (int i = 0; i < 10; ++i)
        add({clock.now.addSecs((i + 1) * 20 * 60), 0, i % 8, QStringLiteral("a%1").arg(i)});

    EXPECT_EQ(tick(), "Quarn 10h20");
    ASSERT_EQ(markers().MarkerCount, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const QTime t = clock.now.addSecs((i + 1) * 20 * 60).time();
        EXPECT_EQ(markers().Markers[i].MarkerHour, t.hour());
        EXPECT_EQ(markers().Markers[i].MarkerMinute, t.minute());
        EXPECT_EQ(markers().Markers[i].MarkerColour, AlarmCodeColour(i));
    }
}

TEST_F(Scheduler, AlarmWithWarningShowsFromSixHoursBeforeItsTriggerAndFiresAtIt)
{
    // The alarm at 7:05 with ten minutes' warning triggers at 6:55, so its marker is due from
    // 0:55. Two seconds before that the title is still the short one.
    clock.now = moment(2024, 3, 15, 0, 54, 58);
    add({moment(2024, 3, 15, 7, 5), 10, 2, "Train"});

    EXPECT_EQ(tick(), "Quarn");
    clock.now = moment(2024, 3, 15, 0, 55);
    EXPECT_EQ(tick(), "Quarn 7h05");
    ASSERT_EQ(markers().MarkerCount, 1);
    EXPECT_EQ(markers().Markers[0].MarkerHour, 7);
    EXPECT_EQ(markers().Markers[0].MarkerMinute, 5);

    // One second before the trigger: still marked, not yet fired.
    clock.now = moment(2024, 3, 15, 6, 54, 59);
    EXPECT_EQ(tick(), "Quarn 7h05");
    EXPECT_TRUE(notification.shown.empty());

    clock.now = moment(2024, 3, 15, 6, 55);
    // The marker of this tick was taken before the alarm fired.
    EXPECT_EQ(tick(), "Quarn 7h05");
    ASSERT_EQ(notification.shown.size(), 1u);
    EXPECT_EQ(notification.shown[0].text, "Alarme 7 h 05 mn dans 10 minutes");
    EXPECT_EQ(notification.shown[0].description, "Train");
    EXPECT_EQ(notification.broughtForward, 1);
    // Fired before the notification shows, so it can never fire twice.
    EXPECT_EQ(notification.shown[0].store, QStringList{"0202403150705210Train"});

    // The line is inactive by now, so it neither marks nor fires again, though its trigger has
    // passed.
    clock.now = moment(2024, 3, 15, 6, 55, 2);
    EXPECT_EQ(tick(), "Quarn");
    EXPECT_EQ(notification.shown.size(), 1u);
}

TEST_F(Scheduler, AlarmTextNamesTheWarning)
{
    struct Case {
        int hour, minute, warning;
        const char* text;
    };
    // Covers the plural, the singular and no warning at all, where the whole "dans" part goes. The
    // hour is not padded but the minute is: midnight reads 0 h 00.
    for (const Case& c :
         {Case{7, 5, 10, "Alarme 7 h 05 mn dans 10 minutes"}, Case{7, 5, 1, "Alarme 7 h 05 mn dans 1 minute"},
          Case{14, 30, 0, "Alarme 14 h 30 mn"}, Case{0, 0, 60, "Alarme 0 h 00 mn dans 60 minutes"}}) {
        SCOPED_TRACE(c.text);
        Talarm a;
        a.Hour = static_cast<std::uint16_t>(c.hour);
        a.Minute = static_cast<std::uint16_t>(c.minute);
        a.WarningMinutes = c.warning;
        EXPECT_EQ(AlarmNotificationText(a), c.text);
    }
}

TEST_F(Scheduler, TwoAlarmsOfOneMinuteFireOneAfterTheOther)
{
    // The two lines differ in colour code and description only, and both are due in the same pass.
    add({clock.now, 0, 1, "premier"});
    add({clock.now, 0, 2, "second"});
    tick();
    ASSERT_EQ(notification.shown.size(), 2u);
    EXPECT_EQ(notification.shown[0].description, "premier");
    EXPECT_EQ(notification.shown[1].description, "second");
    // The second shows once the first is closed, with the first already fired.
    EXPECT_TRUE(notification.shown[1].store[0].startsWith('0'));
    EXPECT_EQ(notification.broughtForward, 2);
}

TEST_F(Scheduler, FiredLineStaysInactiveAtItsRowWithoutResorting)
{
    add({clock.now.addSecs(7200), 0, 3, "deja sonnee", false});
    add({clock.now.addSecs(-60), 0, 5, "maintenant"});
    add({clock.now.addSecs(3600), 0, 3, "plus tard"});
    ASSERT_TRUE(store.line(1).endsWith("maintenant"));

    tick();
    ASSERT_EQ(notification.shown.size(), 1u);
    // The line fired at 9:59 stays in row 1, behind the inactive one of 12:00, although sorting by
    // time would put it first. A pass goes on by row, so firing must not move lines under it.
    EXPECT_EQ(storeLines(store), QStringList({alarmLine({clock.now.addSecs(7200), 0, 3, "deja sonnee", false}),
                                              alarmLine({clock.now.addSecs(-60), 0, 5, "maintenant", false}),
                                              alarmLine({clock.now.addSecs(3600), 0, 3, "plus tard"})}));
}

TEST_F(Scheduler, RepeatClosedJustBeforeTheNewYearIsDueInTheFirstMinutesOfTheNext)
{
    clock.now = moment(2024, 12, 31, 23, 58, 20);
    add({moment(2024, 12, 31, 23, 58), 0, 6, "Champagne"});
    add({moment(2025, 1, 1, 9, 0), 0, 0, "plus tard"});
    // Each notification is answered with a repeat in five minutes until the answer is changed.
    // From 23:58:20 that gives 0 h 03 on 1 January: the date moves on with the time, and the
    // seconds are dropped.
    notification.answer = [](const RecordingNotification::Shown&) { return SnoozeRequest{true, 5}; };

    tick();
    ASSERT_EQ(notification.shown.size(), 1u);
    // The fired line gives way to an active one, warning dropped, colour and text kept.
    EXPECT_EQ(storeLines(store), QStringList({"1202501010003600Champagne", "1202501010900000plus tard"}));

    clock.now = moment(2025, 1, 1, 0, 2, 59);
    EXPECT_EQ(tick(), "Quarn 0h03");
    EXPECT_EQ(notification.shown.size(), 1u);
    clock.now = moment(2025, 1, 1, 0, 3);
    // Without an answer the second notification asks for no further repeat. Its text has no "dans"
    // part, since the repeat carries no warning.
    notification.answer = {};
    tick();
    ASSERT_EQ(notification.shown.size(), 2u);
    EXPECT_EQ(notification.shown[1].text, "Alarme 0 h 03 mn");
}

TEST_F(Scheduler, RepeatWithNoDelayIsDueAtOnce)
{
    clock.now = moment(2024, 3, 15, 10, 0, 45);
    add({moment(2024, 3, 15, 9, 50), 5, 1, "Four"});
    // The notification is recorded before it is answered, so the size is already 1 at the first
    // one. Only that one asks for a repeat; the next leaves its line fired.
    notification.answer = [this](const RecordingNotification::Shown&) {
        return SnoozeRequest{notification.shown.size() == 1, 0};
    };

    tick();
    ASSERT_EQ(notification.shown.size(), 1u);
    // The repeat is written for 10:00, which is already 45 seconds past. It does not fire in the
    // pass that made it, because that pass has left its row; the tick two seconds later shows it.
    EXPECT_EQ(storeLines(store), QStringList{"1202403151000100Four"});
    clock.now = clock.now.addSecs(2);
    tick();
    ASSERT_EQ(notification.shown.size(), 2u);
    EXPECT_EQ(notification.shown[1].text, "Alarme 10 h 00 mn");
    EXPECT_EQ(storeLines(store), QStringList{"0202403151000100Four"});
}

TEST_F(Scheduler, PassGoesOnByRowAfterARepeatMovedTheLines)
{
    clock.now = moment(2024, 3, 15, 10, 0, 45);
    add({moment(2024, 3, 15, 9, 0), 0, 1, "A"});
    add({moment(2024, 3, 15, 9, 30), 0, 1, "B"});
    // Only A's first showing asks for a repeat. The text has to be tested as well, because the
    // repeat keeps the description "A" and would otherwise ask again each time it shows.
    notification.answer = [](const RecordingNotification::Shown& s) {
        return SnoozeRequest{s.description == "A" && s.text.contains("9 h 00"), 0};
    };
    const auto shownTexts = [this] {
        QStringList texts;
        for (const auto& s : notification.shown)
            texts << s.text;
        return texts;
    };

    // A's repeat (10:00) goes behind B, which moves up into the row just
    // visited: the pass reaches the repeat first, B at the next tick.
    tick();
    EXPECT_EQ(shownTexts(), QStringList({"Alarme 9 h 00 mn", "Alarme 10 h 00 mn"}));
    clock.now = clock.now.addSecs(2);
    tick();
    EXPECT_EQ(shownTexts(), QStringList({"Alarme 9 h 00 mn", "Alarme 10 h 00 mn", "Alarme 9 h 30 mn"}));
}

// The fired alarm stands in row 1 when it is shown, but removing row 0 meanwhile moves it to row 0
// and "garder" to row 1. Replacing it by the remembered row would delete "garder", so the line to
// replace has to be found again after the notification closes.
TEST_F(Scheduler, RepeatNeverDeletesAnotherAlarmWhenTheStoreChangedMeanwhile)
{
    add({clock.now.addSecs(-60), 0, 0, "sonne"});
    add({clock.now.addSecs(-120), 0, 0, "ancienne", false});
    add({clock.now.addSecs(3600), 0, 0, "garder"});
    ASSERT_TRUE(store.line(0).endsWith("ancienne"));
    notification.whileShown = [this] { store.remove(0); };
    notification.answer = [](const RecordingNotification::Shown&) { return SnoozeRequest{true, 10}; };

    tick();
    EXPECT_EQ(storeLines(store), QStringList({alarmLine({moment(2024, 3, 15, 10, 10), 0, 0, "sonne"}),
                                              alarmLine({clock.now.addSecs(3600), 0, 0, "garder"})}));
}

TEST(AlarmTexts, TitleAndRepeatDelay)
{
    UpcomingAlarmMarkerList markers;
    EXPECT_EQ(AlarmTitle(markers), "Quarn");
    markers.MarkerCount = 1;
    // Hour, minute and colour, in that order. The title pads only the minute: 0 and 5 give 0h05.
    markers.Markers[0] = {14, 30, 0};
    EXPECT_EQ(AlarmTitle(markers), "Quarn 14h30");
    markers.Markers[0] = {0, 5, 0};
    EXPECT_EQ(AlarmTitle(markers), "Quarn 0h05");

    // The two texts differ in width: the initial one pads the number to two places, the other to
    // three.
    EXPECT_EQ(InitialSnoozeText(5), " 5 mn");
    EXPECT_EQ(SnoozeText(5), "  5 mn");
    EXPECT_EQ(SnoozeText(0), "  0 mn");
    EXPECT_EQ(SnoozeText(10), " 10 mn");
    EXPECT_EQ(SnoozeText(60), " 60 mn");
}

// A notification that fails, as a fault anywhere in the tick would.
class FailingNotification : public RecordingNotification {
public:
    using RecordingNotification::RecordingNotification;
    bool fail = true;
    SnoozeRequest show(const QString& text, const QString& description) override
    {
        // Recorded before the throw, so failed showings count in shown too.
        RecordingNotification::show(text, description);
        if (fail)
            throw std::runtime_error("panne");
        return {};
    }
};

TEST_F(Scheduler, FailingTicksAreReportedOnceUntilATickSucceeds)
{
    // One scheduler serves all the ticks, because it has to remember from one to the next that a
    // failure was already reported. The free function used by tick() takes nothing that could
    // carry this.
    AlarmScheduler scheduler(state);
    FailingNotification failing(store);
    // Needed before each failing tick: an alarm is marked as fired before its notification shows,
    // so one whose notification threw is not due again.
    const auto dueAlarm = [&] { add({clock.now.addSecs(-60), 0, 0, "x"}); };

    dueAlarm();
    EXPECT_THROW(scheduler.tick(failing), std::runtime_error);
    dueAlarm();
    std::optional<QString> title;
    // The second failure in a row is kept from the caller, who gets an empty title. The count of
    // two showings proves that the pass did run and fail.
    EXPECT_NO_THROW(title = scheduler.tick(failing));
    EXPECT_FALSE(title.has_value());
    EXPECT_EQ(failing.shown.size(), 2u);

    failing.fail = false;
    // No new alarm is added, so nothing is due and the pass succeeds. That success makes the next
    // failure throw again.
    EXPECT_EQ(scheduler.tick(failing), std::optional<QString>("Quarn"));
    failing.fail = true;
    dueAlarm();
    EXPECT_THROW(scheduler.tick(failing), std::runtime_error);
}

} // namespace
} // namespace vexlo
