// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QRegion>

namespace vexlo {

// An area to paint as rectangles of a few rows each, together exactly the
// area. Qt's raster engine hands the copy of an image area taller than about
// a hundred device rows to a pool of threads, which for the few thousand
// pixels a clock changes each second costs more in wake-ups than the copy.
// Rows are cut only at whole device pixels: at a fractional pixel ratio the
// area's rectangles come as they are.
QList<QRect> PaintBands(const QRegion& area, qreal ratio);

// A band's place in the image it is copied from, at that pixel ratio.
QRectF BandPixels(const QRect& band, qreal ratio);

} // namespace vexlo
