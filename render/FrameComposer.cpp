// SPDX-License-Identifier: MIT

#include "render/FrameComposer.h"

#include "platform/paint/Canvas.h"
#include "render/DialGeometry.h"
#include "render/FacePainter.h"
#include "render/ImageCopy.h"
#include "state/ClockState.h"

#include <QPoint>

#include <vector>

namespace vexlo {

namespace {

// Builds the moving picture of the clock: the finished face is copied into the frame, and ranges,
// alarm markers and hands are drawn over it. ComposeFrame drives this by turning the time into a
// list of FrameOverlay values and passing each to DrawOverlay, which picks the drawing function.
// DrawsTheSame compares two such values without drawing, using the same HandPolygon that DrawHand
// uses. The bitmaps, geometry and angle tables in ClockState must be ready beforehand.
QPoint at(const DialGeometryValues& g, const PointOffset& p)
{
    return {g.CentreX + p.dx, g.CentreY + p.dy};
}

} // namespace

std::vector<QPoint> HandPolygon(const ClockState& state, std::int32_t kind, std::int32_t value, std::int32_t fine)
{
    const DialGeometryValues& g = state.DialGeometry;
    const AngleTableSet& t = state.AngleTables;
    const bool hour = kind == HourKind;
    // With a numeral radius of 68 the hour hand is 51 long and the minute hand 81.
    const std::int32_t length = hour ? (3 * g.NumeralRadius) / 4 : (6 * g.NumeralRadius) / 5;
    const std::int32_t f = hour ? 1 : 10;
    const std::int32_t w = hour ? 2 * g.HandWidth : g.HandWidth;
    const QPoint tip = at(g, AngleToPoint(t, kind, value, fine, length));
    // The tail uses negative radii, so it lies on the far side of the centre. Going back 12 hours
    // or 120 minutes is whole turns and keeps the hand's own direction; 11 and 13 steps back fall
    // to either side of it, by 30 degrees for the hour hand and 60 for the minute hand. The middle
    // tail point is one pixel further out, and repeating the tip closes the outline.
    return {
        tip,
        at(g, AngleToPoint(t, kind, value - 11 * f, fine, -w - 1)),
        at(g, AngleToPoint(t, kind, value - 12 * f, fine, -w - 2)),
        at(g, AngleToPoint(t, kind, value - 13 * f, fine, -w - 1)),
        tip,
    };
}

void DrawHand(Canvas& frame, const ClockState& state, std::int32_t kind, std::int32_t value, std::int32_t fine,
              Colour outline, Colour fill)
{
    const DialGeometryValues& g = state.DialGeometry;
    frame.SetPenWidth(1);
    frame.SetPenColour(outline);
    frame.SetBrushColour(fill);
    if (kind != SecondKind) {
        frame.Polygon(HandPolygon(state, kind, value, fine));
        return;
    }
    // The second hand moves in whole seconds, so fine is not used. It stops two pixels short of
    // the dial's edge.
    const PointOffset tip = AngleToPoint(state.AngleTables, SecondKind, value, 0, g.DialRadius - 2);
    frame.MoveTo(g.CentreX, g.CentreY);
    frame.LineTo(g.CentreX + tip.dx, g.CentreY + tip.dy);
    // The hub is drawn after the line to cover its start, and the black centre pixel goes on top
    // of the hub.
    frame.Ellipse(g.CentreX - 3, g.CentreY - 3, g.CentreX + 3, g.CentreY + 3);
    frame.SetPixel(g.CentreX, g.CentreY, 0x000000);
}

// Both ends are read as hours with minutes as the fine part, so they line up with the hour hand at
// those times. At size 200 the radii are 94, 92 and 82.
TimeRangePoints TimeRangeGeometry(const ClockState& state, std::int32_t sh, std::int32_t sm, std::int32_t eh,
                                  std::int32_t em)
{
    const DialGeometryValues& g = state.DialGeometry;
    const AngleTableSet& t = state.AngleTables;
    TimeRangePoints p;
    p.outerRadius = g.ArcRadius + 1;
    p.innerRadius = g.ArcRadius - 1;
    p.S1 = at(g, AngleToPoint(t, HourKind, sh, sm, p.outerRadius));
    p.E1 = at(g, AngleToPoint(t, HourKind, eh, em, p.outerRadius));
    p.S2 = at(g, AngleToPoint(t, HourKind, sh, sm, p.innerRadius));
    p.E2 = at(g, AngleToPoint(t, HourKind, eh, em, p.innerRadius));
    p.S3 = at(g, AngleToPoint(t, HourKind, sh, sm, g.DialRadius));
    p.E3 = at(g, AngleToPoint(t, HourKind, eh, em, g.DialRadius));
    return p;
}

void DrawTimeRange(Canvas& frame, const ClockState& state, std::int32_t sh, std::int32_t sm, std::int32_t eh,
                   std::int32_t em, Colour colour)
{
    // Compared in minutes of the day, so a range across midnight is not drawn: 22:00 to 02:00
    // compares 1320 with 120.
    if (sh * 60 + sm >= eh * 60 + em)
        return;
    const TimeRangePoints p = TimeRangeGeometry(state, sh, sm, eh, em);
    const int cx = state.DialGeometry.CentreX, cy = state.DialGeometry.CentreY;
    const int rOut = p.outerRadius, rIn = p.innerRadius;
    frame.SetPenWidth(1);
    frame.SetPenColour(colour);
    // Counter-clockwise from the end back to the start: clockwise in time.
    frame.Arc(cx - rOut, cy - rOut, cx + rOut, cy + rOut, p.E1.x(), p.E1.y(), p.S1.x(), p.S1.y());
    frame.Arc(cx - rIn, cy - rIn, cx + rIn, cy + rIn, p.E2.x(), p.E2.y(), p.S2.x(), p.S2.y());
    // The strokes join both arcs to the dial's edge at each end of the range.
    frame.MoveTo(p.S1.x(), p.S1.y());
    frame.LineTo(p.S3.x(), p.S3.y());
    frame.MoveTo(p.E1.x(), p.E1.y());
    frame.LineTo(p.E3.x(), p.E3.y());
}

void DrawAlarmMarker(Canvas& frame, const ClockState& state, std::int32_t hour, std::int32_t minute,
                     std::int32_t second, Colour colourA, Colour colourB)
{
    // Placed by the hour hand's scale on ArcRadius, midway between the two arcs of a time range.
    const QPoint p =
        at(state.DialGeometry, AngleToPoint(state.AngleTables, HourKind, hour, minute, state.DialGeometry.ArcRadius));
    frame.SetPenWidth(1);
    // True for one second in three: at seconds 0, 3 and 6 the outline is colourA, and at 1, 2, 4
    // and 5 it is colourB. The fill takes the other colour.
    const bool firstPhase = second % 3 == 0;
    frame.SetPenColour(firstPhase ? colourA : colourB);
    frame.SetBrushColour(firstPhase ? colourB : colourA);
    frame.Ellipse(p.x() - 3, p.y() - 3, p.x() + 3, p.y() + 3);
}

std::vector<FrameOverlay> FrameOverlays(const ClockState& state, const QTime& time)
{
    using Kind = FrameOverlay::Kind;
    std::vector<FrameOverlay> overlays;
    const TimeRangeList& ranges = state.TimeRangeTable;
    // Bounded by the capacity as well as the count, so a count that is too large cannot read past
    // the array.
    for (int i = 0; i < ranges.RangeCount && i < TimeRangeList::Capacity; ++i) {
        const TimeRange& r = ranges.Ranges[static_cast<std::size_t>(i)];
        overlays.push_back({Kind::TimeRange, {r.StartHour, r.StartMinute, r.EndHour, r.EndMinute}, r.RangeColour, 0});
    }
    const UpcomingAlarmMarkerList& markers = state.UpcomingAlarmMarkers;
    for (int i = 0; i < markers.MarkerCount && i < UpcomingAlarmMarkerList::Capacity; ++i) {
        const AlarmMarker& m = markers.Markers[static_cast<std::size_t>(i)];
        // The current second travels with the marker because it decides the blink phase.
        overlays.push_back(
            {Kind::AlarmMarker, {m.MarkerHour, m.MarkerMinute, time.second(), 0}, 0x000000, m.MarkerColour});
    }
    const ClockSettingsRecord& s = state.ClockSettings;
    // The minute is the hour hand's fine part and the second is the minute hand's, which lets both
    // creep between marks. The order of these calls is the drawing order, so the second hand ends
    // up on top.
    overlays.push_back({Kind::Hand, {HourKind, time.hour(), time.minute(), 0}, s.COULEUR[5], s.COULEUR[6]});
    overlays.push_back({Kind::Hand, {MinuteKind, time.minute(), time.second(), 0}, s.COULEUR[5], s.COULEUR[6]});
    overlays.push_back({Kind::Hand, {SecondKind, time.second(), 0, 0}, s.COULEUR[7], s.COULEUR[7]});
    return overlays;
}

void DrawOverlay(Canvas& frame, const ClockState& state, const FrameOverlay& o)
{
    // The meaning of each position in values depends on the kind. FrameOverlays, this function and
    // DrawsTheSame must agree on it.
    const auto& v = o.values;
    switch (o.kind) {
    case FrameOverlay::Kind::TimeRange:
        DrawTimeRange(frame, state, v[0], v[1], v[2], v[3], o.first);
        return;
    case FrameOverlay::Kind::AlarmMarker:
        DrawAlarmMarker(frame, state, v[0], v[1], v[2], o.first, o.second);
        return;
    case FrameOverlay::Kind::Hand:
        DrawHand(frame, state, v[0], v[1], v[2], o.first, o.second);
        return;
    }
}

bool DrawsTheSame(const ClockState& state, const FrameOverlay& a, const FrameOverlay& b)
{
    if (a.kind != b.kind || a.first != b.first || a.second != b.second)
        return false;
    const auto& x = a.values;
    const auto& y = b.values;
    switch (a.kind) {
    case FrameOverlay::Kind::TimeRange:
        return x == y;
    case FrameOverlay::Kind::AlarmMarker:
        // Seconds count only through the blink phase: 4 and 5 draw alike, 5 and 6 do not.
        return x[0] == y[0] && x[1] == y[1] && (x[2] % 3 == 0) == (y[2] % 3 == 0);
    case FrameOverlay::Kind::Hand:
        if (x[0] != y[0])
            return false;
        // DrawHand ignores fine for the second hand, so only the value matters.
        if (x[0] == SecondKind)
            return x[1] == y[1];
        // Most seconds leave the hour and minute hands where they were.
        if (x == y)
            return true;
        // Angles are whole degrees, so the minute hand has the same points at seconds 10 to 19,
        // and the hour hand at minutes 30 and 31. Comparing the points catches this where the
        // values differ.
        return HandPolygon(state, x[0], x[1], x[2]) == HandPolygon(state, y[0], y[1], y[2]);
    }
    return false;
}

void ComposeFrame(ClockState& state, const QDateTime& now)
{
    // The date is part of the face, so it can change only when the face is repainted; second 0
    // includes midnight.
    if (now.time().second() == 0)
        RepaintFace(state, now.date());
    // Copying the whole face wipes out the previous frame's hands and markers. It comes before the
    // Canvas is made because CopyPixels may replace the target image when size or format differ.
    CopyPixels(state.FaceBitmap, state.FrameBitmap);
    Canvas frame(state.FrameBitmap);
    for (const FrameOverlay& overlay : FrameOverlays(state, now.time()))
        DrawOverlay(frame, state, overlay);
}

} // namespace vexlo
