#include "render/FrameComposer.h"

#include "app/ClockState.h"
#include "platform/Canvas.h"
#include "render/FacePainter.h"
#include "render/ImageCopy.h"

#include <QPoint>

#include <vector>

namespace vexlo {

namespace {

QPoint at(const DialGeometryValues& g, const PointOffset& p)
{
    return {g.CentreX + p.dx, g.CentreY + p.dy};
}

} // namespace

void DrawHand(Canvas& frame, const ClockState& state, std::int32_t kind, std::int32_t value,
              std::int32_t fine, Colour outline, Colour fill)
{
    const DialGeometryValues& g = state.DialGeometry;
    const AngleTableSet& t = state.AngleTables;
    frame.SetPenWidth(1);
    if (kind == SecondKind) {
        const PointOffset tip = AngleToPoint(t, SecondKind, value, 0, g.DialRadius - 2);
        frame.SetPenColour(outline);
        frame.MoveTo(g.CentreX, g.CentreY);
        frame.LineTo(g.CentreX + tip.dx, g.CentreY + tip.dy);
        frame.SetBrushColour(fill);
        frame.Ellipse(g.CentreX - 3, g.CentreY - 3, g.CentreX + 3, g.CentreY + 3);
        frame.SetPixel(g.CentreX, g.CentreY, 0x000000);
        return;
    }
    const bool hour = kind == HourKind;
    const std::int32_t length = hour ? (3 * g.NumeralRadius) / 4 : (6 * g.NumeralRadius) / 5;
    const std::int32_t f = hour ? 1 : 10;
    const std::int32_t w = hour ? 2 * g.HandWidth : g.HandWidth;
    const QPoint tip = at(g, AngleToPoint(t, kind, value, fine, length));
    const std::vector<QPoint> kite = {
        tip,
        at(g, AngleToPoint(t, kind, value - 11 * f, fine, -w - 1)),
        at(g, AngleToPoint(t, kind, value - 12 * f, fine, -w - 2)),
        at(g, AngleToPoint(t, kind, value - 13 * f, fine, -w - 1)),
        tip,
    };
    frame.SetPenColour(outline);
    frame.SetBrushColour(fill);
    frame.Polygon(kite);
}

void DrawTimeRange(Canvas& frame, const ClockState& state, std::int32_t sh, std::int32_t sm, std::int32_t eh,
                   std::int32_t em, Colour colour)
{
    if (sh * 60 + sm >= eh * 60 + em)
        return;
    const DialGeometryValues& g = state.DialGeometry;
    const AngleTableSet& t = state.AngleTables;
    const std::int32_t rOut = g.ArcRadius + 1;
    const std::int32_t rIn = g.ArcRadius - 1;
    const QPoint s1 = at(g, AngleToPoint(t, HourKind, sh, sm, rOut));
    const QPoint e1 = at(g, AngleToPoint(t, HourKind, eh, em, rOut));
    const QPoint s2 = at(g, AngleToPoint(t, HourKind, sh, sm, rIn));
    const QPoint e2 = at(g, AngleToPoint(t, HourKind, eh, em, rIn));
    const QPoint s3 = at(g, AngleToPoint(t, HourKind, sh, sm, g.DialRadius));
    const QPoint e3 = at(g, AngleToPoint(t, HourKind, eh, em, g.DialRadius));

    frame.SetPenWidth(1);
    frame.SetPenColour(colour);
    const int cx = g.CentreX, cy = g.CentreY;
    frame.Arc(cx - rOut, cy - rOut, cx + rOut, cy + rOut, e1.x(), e1.y(), s1.x(), s1.y());
    frame.Arc(cx - rIn, cy - rIn, cx + rIn, cy + rIn, e2.x(), e2.y(), s2.x(), s2.y());
    frame.MoveTo(s1.x(), s1.y());
    frame.LineTo(s3.x(), s3.y());
    frame.MoveTo(e1.x(), e1.y());
    frame.LineTo(e3.x(), e3.y());
}

void DrawAlarmMarker(Canvas& frame, const ClockState& state, std::int32_t hour, std::int32_t minute,
                     std::int32_t second, Colour colourA, Colour colourB)
{
    const QPoint p = at(state.DialGeometry, AngleToPoint(state.AngleTables, HourKind, hour, minute,
                                                         state.DialGeometry.ArcRadius));
    frame.SetPenWidth(1);
    const bool firstPhase = second % 3 == 0;
    frame.SetPenColour(firstPhase ? colourA : colourB);
    frame.SetBrushColour(firstPhase ? colourB : colourA);
    frame.Ellipse(p.x() - 3, p.y() - 3, p.x() + 3, p.y() + 3);
}

void ComposeFrame(ClockState& state, const QDateTime& now)
{
    const QTime time = now.time();
    const int hour = time.hour();
    const int minute = time.minute();
    const int second = time.second();
    if (second == 0)
        RepaintFace(state, now.date());

    CopyPixels(state.FaceBitmap, state.FrameBitmap);
    Canvas frame(state.FrameBitmap);

    const TimeRangeList& ranges = state.TimeRangeTable;
    for (int i = 0; i < ranges.RangeCount && i < TimeRangeList::Capacity; ++i) {
        const TimeRange& r = ranges.Ranges[static_cast<std::size_t>(i)];
        DrawTimeRange(frame, state, r.StartHour, r.StartMinute, r.EndHour, r.EndMinute, r.RangeColour);
    }
    const UpcomingAlarmMarkerList& markers = state.UpcomingAlarmMarkers;
    for (int i = 0; i < markers.MarkerCount && i < UpcomingAlarmMarkerList::Capacity; ++i) {
        const AlarmMarker& m = markers.Markers[static_cast<std::size_t>(i)];
        DrawAlarmMarker(frame, state, m.MarkerHour, m.MarkerMinute, second, 0x000000, m.MarkerColour);
    }
    const ClockSettingsRecord& s = state.ClockSettings;
    DrawHand(frame, state, HourKind, hour, minute, s.COULEUR[5], s.COULEUR[6]);
    DrawHand(frame, state, MinuteKind, minute, second, s.COULEUR[5], s.COULEUR[6]);
    DrawHand(frame, state, SecondKind, second, 0, s.COULEUR[7], s.COULEUR[7]);
}

} // namespace vexlo
