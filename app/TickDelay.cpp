// SPDX-License-Identifier: MIT

#include "app/TickDelay.h"

namespace vexlo {

int TickDelay(const QTime& now)
{
    return 1000 - now.msec() + TickLatenessMs;
}

int NextTickInterval(const QTime& now, int runningInterval)
{
    constexpr int Second = 1000;
    // Early enough to stay well within the 20 ms, late enough never to wake
    // before the second as the system clock and the timer drift apart.
    const bool justAfterTheSecond = now.msec() >= TickLatenessMs / 2 && now.msec() <= 3 * TickLatenessMs;
    if (!justAfterTheSecond)
        return TickDelay(now);
    return runningInterval == Second ? 0 : Second;
}

} // namespace vexlo
