// SPDX-License-Identifier: MIT

#pragma once

#include <QRegion>

namespace vexlo {

// The pixels Canvas::Ellipse covers for the box with a pen of width 1, the
// outline and all inside it, as a region: the disc a window of that box
// shows. Its extents are the whole box.
QRegion EllipseRegion(int x1, int y1, int x2, int y2);

// The disc of a window of the given side (in logical pixels) at device
// pixels for the pixel ratio: what Canvas::Ellipse(0, 0, side, side) with a
// pen of width 1 covers in a frame of that ratio, with 1-pixel steps along
// its rim rather than the logical disc's steps scaled up. At ratio 1 it is
// EllipseRegion(0, 0, side, side).
QRegion DeviceDiscRegion(int side, qreal ratio);

} // namespace vexlo
