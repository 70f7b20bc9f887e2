// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace vexlo {

// Where the preview of the picture lies in its panel and where the framing
// circle lies on the preview, all in pixels. Integer divisions truncate
// toward zero.
struct FramingState {
    int PreviewLeft = 0;
    int PreviewTop = 0;
    // 0: no preview has been laid out yet.
    int PreviewWidth = 0;
    int PreviewHeight = 0;
    // Diameter of the circle in percent of the preview's shorter side, 20..100
    // in steps of 5.
    int CirclePercent = 80;
    int PictureShortSide = 0;
    int PreviewShortSide = 0;
    int CircleX = 0;
    int CircleY = 0;
    int CircleRadius = 0;
    bool CircleDragging = false;
    int PressX = 0;
    int PressY = 0;
    int PressCircleX = 0;
    int PressCircleY = 0;
};

constexpr int InitialCirclePercent = 80;
constexpr int SmallestCirclePercent = 20;
constexpr int LargestCirclePercent = 100;
constexpr int CirclePercentStep = 5;

// Fits a picture into the panel, never enlarging it, centres the preview and
// puts a circle of 80 % in its top-left corner.
void LayoutPreview(FramingState& framing, QSize picture, QSize panel);

// Keeps the circle inside a preview of the given size; the right and bottom
// bounds win when both apply.
void ClampCircle(FramingState& framing, int width, int height);

// One step of the circle's size arrows, with the radius that follows.
void ShrinkCircle(FramingState& framing);
void GrowCircle(FramingState& framing);

// What the size box shows: " 80%", " 100%".
QString CirclePercentText(int percent);

// A press anywhere on the preview starts a drag; the circle follows the
// pointer's movement from there, without jumping to it.
void PressCircle(FramingState& framing, int x, int y);
// Answers whether the circle was being dragged (and so has moved and been
// clamped into the preview of the given size).
bool DragCircle(FramingState& framing, int x, int y, int width, int height);
void ReleaseCircle(FramingState& framing);

// True when a preview can be drawn: a picture is held and the preview has
// room in both directions.
bool PreviewShown(const FramingState& framing, QSize picture);

// The circle in pixels of the picture.
struct PictureCircle {
    int RAYON = 0;
    int POSX = 0;
    int POSY = 0;
};

// The circle carried over to the picture, or nothing when no preview is shown.
std::optional<PictureCircle> CircleInPicture(const FramingState& framing, QSize picture);

} // namespace vexlo
