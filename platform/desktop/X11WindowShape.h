// SPDX-License-Identifier: MIT

#pragma once

#include <QRegion>

namespace vexlo {

// Cuts an X11 window (its native id) to a region given in the window's
// device pixels, for drawing and for the pointer alike, through the X SHAPE
// extension. Qt scales a widget's mask from logical pixels, which at a pixel
// ratio of 2 gives a rim of 2-pixel steps; this sets the pixels themselves.
// False, with nothing done, where the program does not run on X11 or the
// server has no SHAPE extension.
bool SetX11WindowShape(quintptr window, const QRegion& devicePixels);

} // namespace vexlo
