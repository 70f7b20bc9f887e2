// SPDX-License-Identifier: MIT

#include "app/PointerHover.h"

namespace vexlo {

bool PointerHover::shown()
{
    // Whatever the window system said before the window was hidden is old.
    over_ = false;
    confirmed_ = !arrivalsMayBeStale_;
    return update();
}

bool PointerHover::entered()
{
    over_ = true;
    return update();
}

bool PointerHover::moved()
{
    over_ = true;
    confirmed_ = true;
    return update();
}

bool PointerHover::left()
{
    over_ = false;
    // The pointer left a place the window system knew: the next arrival is a
    // real one.
    confirmed_ = true;
    return update();
}

bool PointerHover::update()
{
    const bool faded = over_ && confirmed_;
    const bool changed = faded != faded_;
    faded_ = faded;
    return changed;
}

} // namespace vexlo
