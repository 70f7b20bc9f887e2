// SPDX-License-Identifier: MIT

#include "options/PictureFraming.h"

#include <algorithm>
#include <cstdint>

namespace vexlo {

namespace {

// Panel pixels kept free around the preview.
constexpr int PanelMargin = 16;

// a × b div c without overflowing on large pictures.
int scaled(int a, int b, int c)
{
    // The product is taken in 64 bits because 50000 × 50000 = 2500000000 already exceeds a 32-bit
    // int. c must not be zero.
    return static_cast<int>(static_cast<std::int64_t>(a) * b / c);
}

// The percentage describes the diameter, so dividing by 200 gives the radius: a shorter side of
// 225 at 80 % gives 225 × 80 / 200 = 90. Call it after each change of CirclePercent or
// PreviewShortSide.
void takeRadius(FramingState& framing)
{
    framing.CircleRadius = framing.PreviewShortSide * framing.CirclePercent / 200;
}

} // namespace

void LayoutPreview(FramingState& framing, QSize picture, QSize panel)
{
    const int w = picture.width();
    const int h = picture.height();
    const int longer = std::max(w, h);
    framing.PictureShortSide = std::min(w, h);

    // The same room bounds both directions. A panel 316 wide leaves 300, so a picture of 1200 ×
    // 900 becomes 300 × 225, while one of 200 × 100 keeps its size.
    const int room = panel.width() - PanelMargin;
    if (room >= w && room >= h) {
        framing.PreviewWidth = w;
        framing.PreviewHeight = h;
    } else {
        // Both sides are multiplied by room / longer, which keeps the proportions and brings the
        // longer side to exactly room.
        framing.PreviewWidth = scaled(w, room, longer);
        framing.PreviewHeight = scaled(h, room, longer);
    }
    framing.PreviewLeft = (panel.width() - framing.PreviewWidth) / 2;
    framing.PreviewTop = (panel.height() - framing.PreviewHeight) / 2;

    // Every new layout starts again from the initial size, and the radius can be taken only once
    // the preview's shorter side is known.
    framing.CirclePercent = InitialCirclePercent;
    framing.PreviewShortSide = std::min(framing.PreviewWidth, framing.PreviewHeight);
    takeRadius(framing);
    // A centre one radius from the left and top edges makes the circle touch both.
    framing.CircleX = framing.CircleRadius;
    framing.CircleY = framing.CircleRadius;
}

void ClampCircle(FramingState& framing, int width, int height)
{
    // The centre may lie from r to width - r - 1. At 100 % of a side of 224, r is 112 and the
    // upper bound is 111, so the ranges cross and the later tests decide: the centre ends at 111.
    const int r = framing.CircleRadius;
    if (framing.CircleX < r)
        framing.CircleX = r;
    if (framing.CircleY < r)
        framing.CircleY = r;
    if (width - r - 1 < framing.CircleX)
        framing.CircleX = width - r - 1;
    if (height - r - 1 < framing.CircleY)
        framing.CircleY = height - r - 1;
}

void ShrinkCircle(FramingState& framing)
{
    framing.CirclePercent = std::max(framing.CirclePercent - CirclePercentStep, SmallestCirclePercent);
    takeRadius(framing);
}

// The centre stays where it was, so a circle near an edge can now stick out. The caller must
// follow up with ClampCircle.
void GrowCircle(FramingState& framing)
{
    framing.CirclePercent = std::min(framing.CirclePercent + CirclePercentStep, LargestCirclePercent);
    takeRadius(framing);
}

QString CirclePercentText(int percent)
{
    return QStringLiteral(" %1%").arg(percent);
}

void PressCircle(FramingState& framing, int x, int y)
{
    framing.CircleDragging = true;
    framing.PressX = x;
    framing.PressY = y;
    // The centre is kept along with the pointer, so that DragCircle can work from the start of the
    // drag.
    framing.PressCircleX = framing.CircleX;
    framing.PressCircleY = framing.CircleY;
}

bool DragCircle(FramingState& framing, int x, int y, int width, int height)
{
    if (!framing.CircleDragging)
        return false;
    // The position is the starting centre plus the whole movement, not a sum of small steps, so
    // clamping at an edge loses nothing when the pointer comes back. With the centre at 100, a
    // press at 40 and the pointer at 55, the new centre is 115.
    framing.CircleX = framing.PressCircleX + x - framing.PressX;
    framing.CircleY = framing.PressCircleY + y - framing.PressY;
    ClampCircle(framing, width, height);
    return true;
}

void ReleaseCircle(FramingState& framing)
{
    framing.CircleDragging = false;
}

bool PreviewShown(const FramingState& framing, QSize picture)
{
    // A picture far wider than high computes a preview height of 0, which
    // would divide by zero below: it gets no preview, like a zero width.
    return !picture.isEmpty() && framing.PreviewWidth >= 1 && framing.PreviewHeight >= 1;
}

std::optional<PictureCircle> CircleInPicture(const FramingState& framing, QSize picture)
{
    if (!PreviewShown(framing, picture))
        return std::nullopt;
    PictureCircle circle;
    // The radius comes from the picture's own shorter side, not from the rounded preview radius.
    // For a picture of 1200 × 900 at 80 % it is 900 × 80 / 200 - 2 = 358.
    circle.RAYON = scaled(framing.PictureShortSide, framing.CirclePercent, 200) - 2;
    // Each axis is scaled by its own ratio of picture to preview: a centre at 90 in a preview 300
    // wide lands at 360 in a picture 1200 wide.
    circle.POSX = scaled(picture.width(), framing.CircleX, framing.PreviewWidth);
    circle.POSY = scaled(picture.height(), framing.CircleY, framing.PreviewHeight);
    return circle;
}

} // namespace vexlo
