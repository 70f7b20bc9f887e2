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

} // namespace
} // namespace vexlo
