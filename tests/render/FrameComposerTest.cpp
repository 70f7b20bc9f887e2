// SPDX-License-Identifier: MIT

#include "support/ClockFixture.h"

#include "render/FrameComposer.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Composes frames of a 180-pixel clock at chosen times and reads single pixels or whole images to
// check the hands, time ranges, alarm markers and the repaint at midnight. makeClock supplies a
// state with its face painted; a test sets colours, ranges or markers in it, and ComposeFrame
// draws face and overlays into FrameBitmap, so such a change shows only in the next composed
// frame. Positions are counted from the centre (90, 90). The fixed date gives separately built
// clocks equal faces to compare.
const QDate Today(2026, 12, 12);

// Hands in colours nothing on the face uses.
ClockState clockWithMarkedHands()
{
    ClockState state = makeClock(180, Today);
    state.ClockSettings.COULEUR[5] = 0x102030; // outline
    state.ClockSettings.COULEUR[6] = 0x405060; // fill
    state.ClockSettings.COULEUR[7] = 0x708090; // second hand
    return state;
}

// A clock showing one time range, composed at a given time.
ClockState frameWithRange(const TimeRange& range, const QTime& time)
{
    ClockState state = makeClock(180, Today);
    state.TimeRangeTable.RangeCount = 1;
    state.TimeRangeTable.Ranges[0] = range;
    ComposeFrame(state, QDateTime(Today, time));
    return state;
}

// The preprocessor would split a bare braced list at its commas when it is given to EXPECT_EQ; the
// parentheses of this call hold it together.
std::vector<QPoint> points(std::initializer_list<QPoint> list)
{
    return list;
}

TEST(HandPolygon, KitesAtTheDocumentedTimes)
{
    const ClockState state = makeClock(180, Today);
    EXPECT_EQ(HandPolygon(state, HourKind, 3, 0), points({{135, 90}, {84, 86}, {82, 90}, {84, 94}, {135, 90}}));
    EXPECT_EQ(HandPolygon(state, MinuteKind, 0, 0), points({{90, 17}, {87, 92}, {90, 95}, {93, 92}, {90, 17}}));
    // A kite starts and ends at its tip, so front() is the tip. At 10:10 the hour angle is 90 -
    // 300 - 5, normalised to 145, and length 45 gives (-37, -26) from the centre, hence (53, 64).
    EXPECT_EQ(HandPolygon(state, HourKind, 10, 10).front(), QPoint(53, 64));
    EXPECT_EQ(HandPolygon(state, MinuteKind, 10, 30).front(), QPoint(155, 57));
    EXPECT_EQ(HandPolygon(state, HourKind, 12, 30).front(), QPoint(102, 47));
}

TEST(ComposeFrame, HandsAreDrawnOverTheFaceInTheirColours)
{
    ClockState state = clockWithMarkedHands();
    // At 3:00:00 the second hand lies along the minute hand, so the column x = 90 shows which is
    // drawn last. The second hand stops short of radius 72, which leaves the minute tip at radius
    // 73 in its outline colour.
    ComposeFrame(state, QDateTime(Today, QTime(3, 0, 0)));
    const QImage& frame = state.FrameBitmap;
    EXPECT_EQ(pixelAt(frame, 135, 90), 0x102030); // hour tip, outline
    EXPECT_EQ(pixelAt(frame, 120, 90), 0x405060); // inside the hour kite
    EXPECT_EQ(pixelAt(frame, 90, 17), 0x102030);  // minute tip
    EXPECT_EQ(pixelAt(frame, 90, 40), 0x708090);  // second hand, drawn last
    EXPECT_EQ(pixelAt(frame, 90, 19), 0x708090);
    EXPECT_NE(pixelAt(frame, 90, 18), 0x708090); // its end point is not set
    EXPECT_EQ(pixelAt(frame, 88, 90), 0x708090); // the hub
    EXPECT_EQ(pixelAt(frame, 90, 90), 0x000000); // the centre pixel
    // The face itself is untouched.
    EXPECT_EQ(state.FaceBitmap, makeClock(180, Today).FaceBitmap);
}

TEST(ComposeFrame, SecondHandReachesItsTip)
{
    struct Case {
        QTime time;
        QPoint tip;
    } cases[] = {{QTime(10, 10, 30), {90, 162}}, {QTime(12, 30, 45), {18, 90}}, {QTime(3, 0, 15), {162, 90}}};
    for (const Case& c : cases) {
        ClockState state = clockWithMarkedHands();
        ComposeFrame(state, QDateTime(Today, c.time));
        const QPoint towards = c.tip - QPoint(90, 90);
        // Each tip lies on an axis, so the division gives a step of one pixel: for (18, 90) it is
        // (-1, 0), and (19, 90) is read. A slanting tip would give a step of 0, and both checks
        // would read the same pixel.
        const QPoint before = c.tip - QPoint(towards.x() / 72, towards.y() / 72);
        EXPECT_EQ(pixelAt(state.FrameBitmap, before.x(), before.y()), 0x708090) << c.time.toString().toStdString();
        EXPECT_NE(pixelAt(state.FrameBitmap, c.tip.x(), c.tip.y()), 0x708090) << c.time.toString().toStdString();
    }
}

TEST(TimeRange, NineToHalfPastElevenGeometry)
{
    const ClockState state = makeClock(180, Today);
    // 11:30 is 90 - 330 - 15 = -255, normalised to 105. At radius 85 that is (-22, -82) from the
    // centre, hence (68, 8).
    const TimeRangePoints p = TimeRangeGeometry(state, 9, 0, 11, 30);
    EXPECT_EQ(p.outerRadius, 85); // box (5, 5, 175, 175)
    EXPECT_EQ(p.innerRadius, 83); // box (7, 7, 173, 173)
    EXPECT_EQ(p.E1, QPoint(68, 8));
    EXPECT_EQ(p.S1, QPoint(5, 90));
    EXPECT_EQ(p.E2, QPoint(69, 10));
    EXPECT_EQ(p.S2, QPoint(7, 90));
    EXPECT_EQ(p.S3, QPoint(16, 90));
    EXPECT_EQ(p.E3, QPoint(71, 19));
}

TEST(TimeRange, ArcsRunClockwiseFromStartToEndWithTwoStrokes)
{
    const Colour green = 0x00FF00;
    const ClockState state = frameWithRange({9, 0, 11, 30, green}, QTime(6, 31, 40));
    const QImage& frame = state.FrameBitmap;
    EXPECT_EQ(pixelAt(frame, 16, 47), green);  // outer arc at 10 o'clock
    EXPECT_EQ(pixelAt(frame, 18, 48), green);  // inner arc at 10 o'clock
    EXPECT_NE(pixelAt(frame, 132, 16), green); // nothing at 1 o'clock
    EXPECT_NE(pixelAt(frame, 16, 132), green); // nothing at 8 o'clock
    EXPECT_EQ(pixelAt(frame, 10, 90), green);  // stroke at 9:00
    EXPECT_EQ(pixelAt(frame, 15, 90), green);
    EXPECT_NE(pixelAt(frame, 16, 90), green); // its end point is not set
    EXPECT_EQ(pixelAt(frame, 69, 12), green); // stroke at 11:30
}

TEST(TimeRange, StartNotBeforeEndDrawsNothing)
{
    ClockState plain = makeClock(180, Today);
    ComposeFrame(plain, QDateTime(Today, QTime(8, 20, 5)));
    // 14:00 to 14:00 starts and ends at one point of the dial, just as 6:00 to 18:00 does in the
    // next test, where the whole circle is due. The points alone can't tell the two apart; the
    // times must.
    for (const TimeRange& r : {TimeRange{14, 0, 14, 0, 0x00FF00}, TimeRange{15, 0, 13, 0, 0x00FF00}}) {
        const ClockState state = frameWithRange(r, QTime(8, 20, 5));
        EXPECT_EQ(state.FrameBitmap, plain.FrameBitmap) << r.StartHour << " to " << r.EndHour;
    }
}

TEST(TimeRange, TwelveHoursApartDrawsTheWholeCircle)
{
    const Colour green = 0x00FF00;
    const ClockState state = frameWithRange({6, 0, 18, 0, green}, QTime(3, 0, 5));
    EXPECT_EQ(pixelAt(state.FrameBitmap, 132, 16), green);
    EXPECT_EQ(pixelAt(state.FrameBitmap, 16, 132), green);
}

TEST(AlarmMarker, BlinksEveryThreeSeconds)
{
    const Colour blue = 0xFF0000;
    // A second divisible by 3 gives a black rim around the marker's colour, and the other seconds
    // swap the two, so 3 looks like 0 and 4 looks like 1.
    struct Case {
        int second;
        Colour rim, inside;
    } cases[] = {
        {0, 0x000000, blue}, {3, 0x000000, blue}, {1, blue, 0x000000}, {2, blue, 0x000000}, {4, blue, 0x000000}};
    for (const Case& c : cases) {
        ClockState state = makeClock(180, Today);
        state.UpcomingAlarmMarkers.MarkerCount = 1;
        state.UpcomingAlarmMarkers.Markers[0] = {14, 45, blue};
        ComposeFrame(state, QDateTime(Today, QTime(7, 20, c.second)));
        // Box (170, 75, 176, 81).
        EXPECT_EQ(pixelAt(state.FrameBitmap, 170, 77), c.rim) << c.second;
        EXPECT_EQ(pixelAt(state.FrameBitmap, 175, 78), c.rim) << c.second;
        EXPECT_EQ(pixelAt(state.FrameBitmap, 172, 77), c.inside) << c.second;
        EXPECT_EQ(pixelAt(state.FrameBitmap, 173, 78), c.inside) << c.second;
        EXPECT_NE(pixelAt(state.FrameBitmap, 176, 78), c.rim) << c.second;
    }
}

TEST(ComposeFrame, SecondZeroRepaintsTheFaceWithTheNewDate)
{
    ClockState state = makeClock(180, Today);
    const QImage before = state.FaceBitmap.copy();
    // The date has already moved on, yet second 1 leaves the face alone. This frame has to come
    // first, because the one at second 0 replaces the face.
    ComposeFrame(state, QDateTime(Today.addDays(1), QTime(0, 0, 1)));
    EXPECT_EQ(state.FaceBitmap, before); // not at second 1
    ComposeFrame(state, QDateTime(Today.addDays(1), QTime(0, 0, 0)));
    EXPECT_EQ(state.FaceBitmap, makeClock(180, Today.addDays(1)).FaceBitmap);
    EXPECT_NE(state.FaceBitmap, before);
}

TEST(ComposeFrame, NothingOfThePreviousFrameRemains)
{
    ClockState state = frameWithRange({1, 0, 2, 0, 0x00FF00}, QTime(4, 40, 20));
    // Only the count drops; the old range stays in the table and must no longer be drawn.
    state.TimeRangeTable.RangeCount = 0;
    ComposeFrame(state, QDateTime(Today, QTime(5, 5, 21)));
    ClockState fresh = makeClock(180, Today);
    ComposeFrame(fresh, QDateTime(Today, QTime(5, 5, 21)));
    EXPECT_EQ(state.FrameBitmap, fresh.FrameBitmap);
}

} // namespace
} // namespace vexlo
