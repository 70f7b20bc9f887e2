// SPDX-License-Identifier: MIT

#include "app/SchedulerTimer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Timeouts after the given number of frame ticks.
int timeoutsAfter(SchedulerTimer& timer, int ticks)
{
    QSignalSpy spy(&timer, &SchedulerTimer::timeout);
    for (int i = 0; i < ticks; ++i)
        timer.frameTick();
    return static_cast<int>(spy.count());
}

TEST(SchedulerTimer, FiresOnEverySecondFrameTickWhileItRuns)
{
    SchedulerTimer timer;
    timer.frameTimerRunning(true);
    timer.start();
    EXPECT_EQ(timeoutsAfter(timer, 1), 0);
    EXPECT_EQ(timeoutsAfter(timer, 1), 1);
    EXPECT_EQ(timeoutsAfter(timer, 7), 3);
    // Started again, it counts two ticks from then.
    timer.start();
    EXPECT_EQ(timeoutsAfter(timer, 1), 0);
    EXPECT_EQ(timeoutsAfter(timer, 1), 1);
}

TEST(SchedulerTimer, StaysSilentWhileStoppedAsWhileTheNotificationIsOpen)
{
    SchedulerTimer timer;
    timer.frameTimerRunning(true);
    timer.start();
    timer.frameTick();
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timeoutsAfter(timer, 6), 0);
}

TEST(SchedulerTimer, GoesOnByItselfWhileTheFrameTimerStandsStill)
{
    SchedulerTimer timer;
    timer.frameTimerRunning(true);
    timer.start();
    timer.frameTimerRunning(false); // minimised
    EXPECT_EQ(timeoutsAfter(timer, 4), 0) << "frame ticks no longer count";
    QSignalSpy spy(&timer, &SchedulerTimer::timeout);
    EXPECT_TRUE(spy.wait(5000));
    EXPECT_EQ(timer.interval(), 2000);

    // Back on the frame timer, its own timer no longer fires.
    timer.frameTimerRunning(true);
    spy.clear();
    EXPECT_FALSE(spy.wait(2600));
    EXPECT_EQ(timeoutsAfter(timer, 2), 1);
}

} // namespace
} // namespace vexlo
