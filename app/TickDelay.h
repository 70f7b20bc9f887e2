// SPDX-License-Identifier: MIT

#pragma once

#include <QTime>

namespace vexlo {

// How long after the change of the system second the frame timer aims to
// fire: enough to never wake a hair early and show the old second again, small
// against the 20 ms within which the hands must follow the system clock.
constexpr int TickLatenessMs = 4;

// Milliseconds from the given time of day to the next tick: just after the
// start of the next second.
int TickDelay(const QTime& now);

// What to set the frame timer to at a tick that runs at now, the timer
// repeating at runningInterval: 0 to leave it running, else the interval to
// start it with. A timer repeating each second that fires just after the
// second keeps doing so, and is not set again each time; one that drifted,
// or fired after a clock change, is brought back to just after the second.
int NextTickInterval(const QTime& now, int runningInterval);

} // namespace vexlo
