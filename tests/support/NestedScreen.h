// SPDX-License-Identifier: MIT

#pragma once

// Looking at a compositor nested in the test's screen (weston or sway, in a
// 1024x768 window at its top-left), whose clients the test sees only as
// pixels: what changed there, and how much of the desktop a disc shows.

#include "support/RealClock.h"

#include <QImage>
#include <QRegion>

#include <cstdlib>

namespace vexlo::testing {

// The nested compositor's window in the test's screen.
inline const QRect NestedArea(0, 0, 1024, 768);

// The part of the nested window below its top 40 rows (weston's panel, whose
// clock may change) that differs from a picture taken before, leaving out
// some areas (the clock, which ticks; the pointer, which the compositor draws).
inline QRect changedArea(const QImage& before, const QRegion& left = {})
{
    const QImage now = grabScreen(NestedArea);
    QRect changed;
    for (int y = 40; y < NestedArea.height(); ++y)
        for (int x = 0; x < NestedArea.width(); ++x)
            if (!left.contains(QPoint(x, y)) && now.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// Where a clock just started shows on the nested desktop once drawn whole:
// at least the side given across, and the same twice in a row (only the
// hands move inside it). Fails the test when it does not appear in time.
inline QRect waitForDrawnClock(const QImage& backdrop, const QRegion& left, int side)
{
    QRect shown, last;
    EXPECT_TRUE(waitUntil(
        [&] {
            last = shown;
            shown = changedArea(backdrop, left);
            return shown.width() >= side && shown.height() >= side && shown == last;
        },
        20000, 250))
        << "the clock did not appear: " << shown;
    return shown;
}

// How far the disc's pixels stand from the desktop behind them, summed over
// all channels.
inline long long distanceFromDesktop(const QImage& desktop, const QRect& clock)
{
    const QImage now = grabScreen(clock);
    const QRegion disc(clock.adjusted(8, 8, -8, -8), QRegion::Ellipse);
    long long distance = 0;
    for (const QRect& r : disc)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb a = now.pixel(x - clock.x(), y - clock.y()), b = desktop.pixel(x, y);
                distance +=
                    std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
    return distance;
}

inline void movePointer(const QPoint& to)
{
    xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
}

// Moves the pointer from one point to another as a hand does, through the
// points between, each motion reported on its own.
inline void glidePointer(const QPoint& from, const QPoint& to, int steps = 8)
{
    for (int i = 1; i <= steps; ++i)
        movePointer(from + (to - from) * i / steps);
}

// Takes the pointer off the nested window, whose pointer the compositor
// draws over its desktop.
inline void leaveNestedScreen()
{
    movePointer(NestedArea.bottomRight() + QPoint(200, 200));
}

// Brings the pointer into the nested window from outside it. weston's X11
// backend moves its own pointer by the difference between one motion and the
// last, and learns the absolute place only when the pointer enters its
// window; a window mapped under the pointer (or an enter it handled before
// its output existed) can leave weston's pointer a whole offset away from
// the test's, where it stays for good. An enter with no button held puts
// the two back together.
inline void enterNestedScreen(const QPoint& at)
{
    leaveNestedScreen();
    movePointer(at);
}

} // namespace vexlo::testing
