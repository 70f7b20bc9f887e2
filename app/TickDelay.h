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

} // namespace vexlo
