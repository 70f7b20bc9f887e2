// SPDX-License-Identifier: MIT

#include "app/TickDelay.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(TickDelay, TheNextTickFallsJustAfterTheNextChangeOfSecond)
{
    // From anywhere in a second, just before or just after its start, the
    // tick lands in the first 20 ms of the next second, and never within the
    // current one.
    for (int msec : {0, 1, 3, 4, 5, 250, 500, 749, 980, 995, 996, 999}) {
        SCOPED_TRACE(msec);
        const QTime now(14, 59, 59, msec);
        const int delay = TickDelay(now);
        const QTime tick = now.addMSecs(delay);
        EXPECT_EQ(tick.second(), 0);
        EXPECT_EQ(tick.minute(), 0);
        EXPECT_GE(tick.msec(), 1);
        EXPECT_LT(tick.msec(), 20);
        EXPECT_GT(delay, 0);
        EXPECT_LE(delay, 1000 + 20);
    }
}

TEST(TickDelay, ATimerRepeatingEachSecondJustAfterItIsLeftRunning)
{
    struct Case {
        int msec;
        int runningInterval;
        int expected; // 0: left running
    } cases[] = {
        {4, 1000, 0},                     // where it should be
        {2, 1000, 0},                     // the edges of "just after"
        {12, 1000, 0},    {5, 996, 1000}, // just after, but set to reach this second: made to repeat each second
        {1, 1000, 1003},                  // drifted towards the second before
        {13, 1000, 991},                  // drifted late
        {999, 1000, 5},                   // woken a hair early
        {600, 1000, 404},                 // after a clock change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msec);
        const QTime now(14, 59, 59, c.msec);
        const int interval = NextTickInterval(now, c.runningInterval);
        EXPECT_EQ(interval, c.expected);
        // Started or left running, the next tick lands just after the next second.
        const QTime tick = now.addMSecs(interval ? interval : c.runningInterval);
        EXPECT_EQ(tick.second(), 0);
        EXPECT_LT(tick.msec(), 20);
    }
}

} // namespace
} // namespace vexlo
