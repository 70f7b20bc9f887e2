// SPDX-License-Identifier: MIT

#pragma once

#include "platform/desktop/CompositorWatch.h"

#include <QImage>
#include <QPoint>

class QWidget;

namespace vexlo {

struct ClockState;

// The clock window's shape, edge and fade: a square window cut to the disc,
// by a region where nothing blends windows, else by the disc's own alpha with
// a smooth edge; and the opacity it fades to, given to the window system or
// painted into that alpha.
class ClockShape {
public:
    // disc is the child that shows the face; the diameter is the settings'.
    ClockShape(QWidget& window, QWidget& disc, const ClockState& state, WindowShaping shaping);

    // A square window of the given side at topLeft, round over the clock's
    // diameter, with the disc widget over the disc.
    void shape(int size, int side, const QPoint& topLeft);
    // Without a compositor at a pixel ratio above 1 on X11, the window's
    // region set again at device pixels.
    void cutToDeviceDisc();
    // Follows the desktop's compositing; the window keeps its place and side.
    void setShaping(WindowShaping shaping);
    // Shows the clock at this opacity (0 to 255).
    void showAtOpacity(int alpha);

    // The window is cut to the disc by a region rather than by alpha.
    bool regionShaped() const { return shaping_ == WindowShaping::Region; }
    // The opacity last asked for, to paint where the fade is painted (1 where
    // the window system fades the window).
    qreal paintedOpacity() const { return fadePainted() ? opacity_ : 1.0; }
    // The smooth disc's coverage for a frame of this size, made again when
    // the frame's size changes.
    const QImage& discCoverage(const QImage& frame);

private:
    bool fadePainted() const;

    QWidget& window_;
    QWidget& disc_;
    const ClockState& state_;
    WindowShaping shaping_;
    qreal opacity_ = 1.0;
    // The window's region was last set at device pixels (cutToDeviceDisc).
    bool cutAtDevicePixels_ = false;
    QImage discCoverage_;
};

} // namespace vexlo
