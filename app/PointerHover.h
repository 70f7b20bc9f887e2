// SPDX-License-Identifier: MIT

#pragma once

namespace vexlo {

// Whether the clock shows faded, as the pointer comes over it and leaves.
//
// An X server serving a Wayland desktop (XWayland) keeps its pointer where it
// last saw it once the real pointer went over a Wayland window or the bare
// desktop, and tells a window that appears there that the pointer came over
// it. Where that can happen, a window just shown takes the pointer as over it
// only once it moves or presses there; elsewhere an arrival is believed at
// once.
class PointerHover {
public:
    explicit PointerHover(bool arrivalsMayBeStale)
        : arrivalsMayBeStale_(arrivalsMayBeStale),
          confirmed_(!arrivalsMayBeStale)
    {
    }

    // Each of these answers whether the clock's look changed: then faded()
    // tells the new one.
    bool shown();   // the window appeared, or appeared again
    bool entered(); // the window system says the pointer came over the clock
    bool moved();   // the pointer moved over the clock, or pressed a button there
    bool left();    // the pointer left the clock

    bool faded() const { return faded_; }

private:
    bool update();

    const bool arrivalsMayBeStale_;
    bool over_ = false;
    bool confirmed_;
    bool faded_ = false;
};

} // namespace vexlo
