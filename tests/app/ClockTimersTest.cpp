// SPDX-License-Identifier: MIT

#include "app/ClockTimers.h"

#include "app/TickDelay.h"
#include "platform/time/Now.h"

#include <QDateTime>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vexlo {
namespace {

// Runs the frame timer's tick now, whatever its time to go.
void tick(const ClockTimers& timers)
{
    // Invoking the signal runs the connected slots at once, without an event loop or any waiting.
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(QMetaObject::invokeMethod(timers.frameTimer(), "timeout"));
}

TEST(ClockTimers, EachFrameShowsTheTimeItsTickReadAndTheNextTickComesJustAfterTheSecond)
{
    QDateTime clock(QDate(2026, 12, 12), QTime(10, 10, 30, 250));
    // The override calls the function at each reading, so assigning to clock below changes the
    // time the timers see.
    const Now::Override now([&clock] { return clock; });
    QList<QDateTime> shown;
    ClockTimers timers([&shown](const QDateTime& at) { shown << at; }, [] {});
    timers.startAll();
    EXPECT_EQ(timers.frameTimer()->interval(), TickDelay(clock.time()));
    const QDateTime ticks[] = {
        QDateTime(QDate(2026, 12, 12), QTime(10, 10, 31, 4)),
        QDateTime(QDate(2026, 12, 12), QTime(10, 10, 31, 999)), // woken a hair early
        QDateTime(QDate(2026, 12, 12), QTime(14, 0, 5, 600)),   // clock set forward
    };
    for (const QDateTime& at : ticks) {
        SCOPED_TRACE(at.toString(Qt::ISODateWithMs).toStdString());
        clock = at;
        tick(timers);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), at);
        // The tick must land in the next second, at most 19 ms in. Read at 31.004, the interval
        // has to be 996 to 1015 ms; at 31.999 it is 1 to 20 ms, so waking early does not skip
        // second 32.
        const QDateTime next = at.addMSecs(timers.frameTimer()->interval());
        EXPECT_EQ(next.toSecsSinceEpoch(), at.toSecsSinceEpoch() + 1);
        EXPECT_LT(next.time().msec(), 20);
    }
}

TEST(ClockTimers, TheAlarmsComeDueOnEverySecondFrameTick)
{
    const Now::Override now(QDateTime(QDate(2026, 12, 12), QTime(10, 10, 30, 250)));
    int alarmTicks = 0;
    ClockTimers timers([](const QDateTime&) {}, [&alarmTicks] { ++alarmTicks; });
    timers.startAll();
    // The overridden time stands still, so the alarms can only be counted by frame ticks: six
    // ticks give three alarm ticks.
    for (int i = 0; i < 6; ++i)
        tick(timers);
    EXPECT_EQ(alarmTicks, 3);
}

TEST(ClockTimers, TheAlarmTimerIsOffWhileAnAlarmTickRunsAndOnAgainHoweverItEnds)
{
    const Now::Override now(QDateTime(QDate(2026, 12, 12), QTime(10, 10, 30, 250)));
    bool runningInside = true;
    bool fail = false;
    // The callback needs the timers it is being passed to, so it reaches them through this
    // pointer, which must be set before any alarm tick runs.
    ClockTimers* self = nullptr;
    ClockTimers timers([](const QDateTime&) {},
                       [&] {
                           runningInside = self->schedulerTimer()->isActive();
                           if (fail)
                               throw std::runtime_error("the notification failed");
                       });
    self = &timers;
    timers.startAll();
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a tick that throws" : "a tick that returns");
        fail = failing;
        // Reset to true so that a tick that never reached the callback fails the check below.
        runningInside = true;
        try {
            // The slot is called directly within emit, so its exception arrives here as from an
            // ordinary call.
            emit timers.schedulerTimer()->timeout();
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(failing);
        }
        EXPECT_FALSE(runningInside);
        // The timer must be running again after the exception too, or one failed notification
        // would silence all later alarms.
        EXPECT_TRUE(timers.schedulerTimer()->isActive());
    }
}

TEST(ClockTimers, StoppingTheFramesLeavesTheAlarmsRunningAndStoppingAllStopsBoth)
{
    // The real time is used here because no event loop runs: neither timer can fire, and only
    // their active state is checked.
    ClockTimers timers([](const QDateTime&) {}, [] {});
    timers.startAll();
    EXPECT_TRUE(timers.frameTimer()->isActive());
    EXPECT_TRUE(timers.schedulerTimer()->isActive());
    timers.stopFrames(); // as while the clock is dragged or minimised
    EXPECT_FALSE(timers.frameTimer()->isActive());
    EXPECT_TRUE(timers.schedulerTimer()->isActive());
    timers.startFrames();
    EXPECT_TRUE(timers.frameTimer()->isActive());
    timers.stopAll(); // as while the options or the question of closing are open
    EXPECT_FALSE(timers.frameTimer()->isActive());
    EXPECT_FALSE(timers.schedulerTimer()->isActive());
}

} // namespace
} // namespace vexlo
