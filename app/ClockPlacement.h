// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace vexlo {

// Where the clock window goes, in logical pixels, given the desktop areas
// left free by panels (each screen's available geometry).

// The start place: the lower right corner of the area, a margin away from
// its right and bottom edges.
QPoint StartPlace(const QRect& available, int side);

// The place of a window that has grown or shrunk in place: its top-left
// corner stays unless the window would cross the area's right or bottom
// edge, then it moves left or up just enough to stay whole (never past the
// area's left or top edge).
QPoint PlaceAfterResize(const QPoint& topLeft, int side, const QRect& available);

// The place of the clock once its options are applied, given the window as it
// was: its top-left corner stays, wherever the user dragged it; only a window
// that lay whole on the area, and that the new side alone would take past its
// right or bottom edge, moves as PlaceAfterResize says.
QPoint PlaceAfterSizeChange(const QRect& before, int side, const QRect& available);

// A window whole inside one of the areas stays where it is; otherwise it
// moves the least distance that makes it whole inside the nearest area (the
// one it overlaps most, or the closest when it overlaps none). No areas: no move.
QPoint KeepWhole(const QRect& window, const QList<QRect>& areas);

} // namespace vexlo
