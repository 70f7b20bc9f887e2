// SPDX-License-Identifier: MIT

#include "app/PointerHover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlo {
namespace {

// A run of what the window system reports, one letter each: s shown,
// e entered, m moved (or pressed), l left; and the look after each, f faded
// or . not, with ! where the look changed.
std::string follow(bool arrivalsMayBeStale, const std::string& events)
{
    PointerHover hover(arrivalsMayBeStale);
    std::string looks;
    for (const char event : events) {
        bool changed = false;
        switch (event) {
        case 's':
            changed = hover.shown();
            break;
        case 'e':
            changed = hover.entered();
            break;
        case 'm':
            changed = hover.moved();
            break;
        case 'l':
            changed = hover.left();
            break;
        default:
            ADD_FAILURE() << "no such event: " << event;
        }
        looks += hover.faded() ? 'f' : '.';
        if (changed)
            looks += '!';
    }
    return looks;
}

struct HoverCase {
    const char* what;
    bool arrivalsMayBeStale;
    const char* events;
    const char* looks;
};

TEST(PointerHover, FadesWhereThePointerReallyIs)
{
    const std::vector<HoverCase> cases = {
        // A bare X server or a Wayland compositor knows where the pointer is.
        {"an arrival is believed at once", false, "seml", ".f!f.!"},
        {"a window shown under a resting pointer fades", false, "se", ".f!"},
        {"shown again after a fade, then left", false, "semsl", ".f!f.!."},
        {"a leave with no arrival changes nothing", false, "sl", ".."},
        // XWayland may tell a window just shown that its stale pointer is there.
        {"a first arrival waits for the pointer to move", true, "seml", "..f!.!"},
        {"a first arrival and no motion: never faded", true, "seee", "...."},
        {"a press counts as a motion", true, "sem", "..f!"},
        {"after a leave, arrivals are believed", true, "selel", "...f!.!"},
        {"after a motion, arrivals are believed", true, "semlel", "..f!.!f!.!"},
        {"shown again, the first arrival waits again", true, "semlsem", "..f!.!..f!"},
        {"hidden while faded, shown again: not faded", true, "semse", "..f!.!."},
    };
    for (const HoverCase& c : cases)
        EXPECT_EQ(follow(c.arrivalsMayBeStale, c.events), c.looks) << c.what;
}

} // namespace
} // namespace vexlo
