// SPDX-License-Identifier: MIT

#include "app/TickDelay.h"

namespace vexlo {

int TickDelay(const QTime& now)
{
    return 1000 - now.msec() + TickLatenessMs;
}

} // namespace vexlo
