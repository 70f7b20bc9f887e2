// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"

#include <QDateTime>
#include <QPoint>

#include <array>
#include <cstdint>
#include <vector>

namespace vexlo {

class Canvas;
struct ClockState;

// The kite of the hour or minute hand: tip, three tail points, tip again,
// in pixels of the frame.
std::vector<QPoint> HandPolygon(const ClockState& state, std::int32_t kind, std::int32_t value, std::int32_t fine);

// Where a time range is drawn: S/E are its start and end on the outer arc
// (1), the inner arc (2) and the dial's edge (3).
struct TimeRangePoints {
    QPoint S1, E1, S2, E2, S3, E3;
    std::int32_t outerRadius = 0;
    std::int32_t innerRadius = 0;
};
TimeRangePoints TimeRangeGeometry(const ClockState& state, std::int32_t startHour, std::int32_t startMinute,
                                  std::int32_t endHour, std::int32_t endMinute);

// Draws one hand on the frame: hour and minute hands as outlined kites,
// the second hand as a line with a hub.
void DrawHand(Canvas& frame, const ClockState& state, std::int32_t kind, std::int32_t value, std::int32_t fine,
              Colour outline, Colour fill);

// Draws one time range as two arcs near the rim and two radial strokes;
// nothing when the start is not before the end.
void DrawTimeRange(Canvas& frame, const ClockState& state, std::int32_t startHour, std::int32_t startMinute,
                   std::int32_t endHour, std::int32_t endMinute, Colour colour);

// Draws one alarm marker, whose colours swap every three seconds.
void DrawAlarmMarker(Canvas& frame, const ClockState& state, std::int32_t hour, std::int32_t minute,
                     std::int32_t second, Colour colourA, Colour colourB);

// One drawing the frame lays over the face, with everything that decides its
// pixels: a time range (start hour, start minute, end hour, end minute; first
// colour), an alarm marker (hour, minute, second; colours A and B) or a hand
// (kind, value, fine; outline and fill colours).
struct FrameOverlay {
    enum class Kind { TimeRange, AlarmMarker, Hand };
    Kind kind = Kind::Hand;
    std::array<std::int32_t, 4> values{};
    Colour first = 0;
    Colour second = 0;
    friend bool operator==(const FrameOverlay&, const FrameOverlay&) = default;
};

// What the frame of a time of day lays over the face, bottom to top: the
// ranges, the markers, then the hour, minute and second hands.
std::vector<FrameOverlay> FrameOverlays(const ClockState& state, const QTime& time);

void DrawOverlay(Canvas& frame, const ClockState& state, const FrameOverlay& overlay);

// Whether two overlays set the same pixels to the same colours, although
// their values may differ (a marker between two blinks, a minute hand whose
// second has not yet moved it).
bool DrawsTheSame(const ClockState& state, const FrameOverlay& a, const FrameOverlay& b);

// Composes the frame of the given moment in FrameBitmap: at second 0 the face
// is repainted first, then face, ranges, markers and hands.
void ComposeFrame(ClockState& state, const QDateTime& now);

} // namespace vexlo
