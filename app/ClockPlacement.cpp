// SPDX-License-Identifier: MIT

#include "app/ClockPlacement.h"

#include <algorithm>
#include <limits>

namespace vexlo {

namespace {

constexpr int ScreenMargin = 32;

// Moves the window the least that puts it inside the area; a window larger
// than the area keeps its top-left corner on the area's.
QPoint clampInto(const QRect& window, const QRect& area)
{
    // The inner min pulls the window back from the right edge and the outer max has the last word,
    // so a window too wide ends at the left edge. QRect::right() is x + width - 1, hence the + 1:
    // in an area 1920 wide from 0, a window 200 wide at 1800 moves to 1720.
    const int x = std::max(area.left(), std::min(window.x(), area.right() + 1 - window.width()));
    const int y = std::max(area.top(), std::min(window.y(), area.bottom() + 1 - window.height()));
    return {x, y};
}

qint64 overlap(const QRect& a, const QRect& b)
{
    // Widened before multiplying, so that the area of a large rectangle cannot overflow an int.
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 squaredGap(const QRect& window, const QRect& area)
{
    // The gap is how far clampInto would have to move the window, squared because only the order
    // of distances matters; a window already inside gives 0.
    const QPoint moved = clampInto(window, area);
    const qint64 dx = moved.x() - window.x(), dy = moved.y() - window.y();
    return dx * dx + dy * dy;
}

} // namespace

QPoint StartPlace(const QRect& available, int side)
{
    // With an area of 1920 by 1040 at the origin and a side of 200, this gives (1688, 808).
    return {available.x() + available.width() - side - ScreenMargin,
            available.y() + available.height() - side - ScreenMargin};
}

QPoint PlaceAfterResize(const QPoint& topLeft, int side, const QRect& available)
{
    int x = topLeft.x(), y = topLeft.y();
    // A window that ends exactly on the edge stays. One that starts left of or above the area is
    // not pulled in here; only the far edges are tested.
    if (x + side > available.x() + available.width())
        x = std::max(available.x(), available.x() + available.width() - side);
    if (y + side > available.y() + available.height())
        y = std::max(available.y(), available.y() + available.height() - side);
    return {x, y};
}

QPoint PlaceAfterSizeChange(const QRect& before, int side, const QRect& available)
{
    // A clock parked partly off the area was put there by hand.
    if (!available.contains(before))
        return before.topLeft();
    return PlaceAfterResize(before.topLeft(), side, available);
}

QPoint KeepWhole(const QRect& window, const QList<QRect>& areas)
{
    for (const QRect& area : areas)
        if (area.contains(window))
            return window.topLeft();
    const QRect* nearest = nullptr;
    qint64 bestOverlap = 0, bestGap = std::numeric_limits<qint64>::max();
    for (const QRect& area : areas) {
        if (area.isEmpty())
            continue;
        const qint64 o = overlap(window, area), gap = squaredGap(window, area);
        // The first area that is not empty is taken whatever its figures; after that a larger
        // overlap wins and the gap decides between equals, so with no overlap at all the closest
        // area wins. A 200 by 200 window at x 1850 across two screens 1920 wide overlaps them by
        // 70 and 130 columns, so it goes to the second, at x 1920. On a full tie the earlier area
        // stays.
        if (!nearest || o > bestOverlap || (o == bestOverlap && gap < bestGap)) {
            nearest = &area;
            bestOverlap = o;
            bestGap = gap;
        }
    }
    // Still null when there are no areas or all of them are empty.
    return nearest ? clampInto(window, *nearest) : window.topLeft();
}

} // namespace vexlo
