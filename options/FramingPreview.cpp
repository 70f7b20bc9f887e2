// SPDX-License-Identifier: MIT

#include "options/FramingPreview.h"

#include "platform/paint/Canvas.h"

namespace vexlo {

namespace {
constexpr Colour CircleColour = 0x0000FF;
constexpr int CrossArm = 4;
} // namespace

QImage PaintFramingPreview(const FramingState& framing, const QImage& picture)
{
    // Leaves before any canvas exists, so the sizes below are used only for a preview that is
    // shown.
    if (!PreviewShown(framing, picture.size()))
        return {};
    QImage preview(framing.PreviewWidth, framing.PreviewHeight, QImage::Format_RGB32);
    // Defined underneath, although the opaque picture covers it all.
    preview.fill(Qt::black);
    Canvas canvas(preview);
    // Plain pixel dropping keeps this cheap enough to repeat while the circle is dragged.
    canvas.SetStretchMode(Canvas::StretchMode::ColorOnColor);
    canvas.StretchDraw(QRect(0, 0, framing.PreviewWidth, framing.PreviewHeight), picture);

    const int x = framing.CircleX;
    const int y = framing.CircleY;
    const int r = framing.CircleRadius;
    canvas.SetBrushClear();
    canvas.SetPenColour(CircleColour);
    canvas.SetPenWidth(1);
    // The corners of the bounding box: centre 100, 80 with radius 40 gives 60, 40 to 140, 120.
    canvas.Ellipse(x - r, y - r, x + r, y + r);
    // The arms have a fixed length, whatever the radius.
    canvas.MoveTo(x - CrossArm, y);
    canvas.LineTo(x + CrossArm, y);
    canvas.MoveTo(x, y - CrossArm);
    canvas.LineTo(x, y + CrossArm);
    return preview;
}

} // namespace vexlo
