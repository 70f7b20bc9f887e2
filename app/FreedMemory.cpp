// SPDX-License-Identifier: MIT

#include "app/FreedMemory.h"

#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vexlo {

void GiveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void GiveBackFreedMemorySoon()
{
    // A zero timeout fires on the next pass of the event loop, so nothing happens until one runs.
    QTimer::singleShot(0, [] { GiveBackFreedMemory(); });
}

} // namespace vexlo
