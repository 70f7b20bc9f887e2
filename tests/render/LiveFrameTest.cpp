// SPDX-License-Identifier: MIT

#include "support/ClockFixture.h"

#include "render/FrameComposer.h"
#include "render/LiveFrame.h"

#include <gtest/gtest.h>

#include <functional>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Checks that LiveFrame, which carries knowledge from one second to the next, shows the same
// pixels as ComposeFrame does on a clock of its own. FacePainted first tells it which date the
// painted face bears; each Compose then brings FrameBitmap up to the given time and returns the
// region that changed. The tests compare the pixels and also the region, which must cover what
// changed and, in an ordinary second, stay small. Midnight, clock jumps, a new face and a new size
// are the cases where the whole frame has to be reported.
const QDate Today(2026, 12, 12);

// A dial with something of everything the frame draws: two ranges, two
// blinking markers, one of them over a range, hands in colours of their own.
void furnish(ClockState& state)
{
    state.TimeRangeTable.RangeCount = 2;
    state.TimeRangeTable.Ranges[0] = {9, 0, 11, 30, 0x00FF00};
    // 23:00 to 24:00 falls between 11 and 12 on the dial, so it overlaps the last half hour of the
    // first range in another colour. A partial redraw there has to leave the same range on top as
    // a full one.
    state.TimeRangeTable.Ranges[1] = {23, 0, 24, 0, 0x0000FF};
    state.UpcomingAlarmMarkers.MarkerCount = 2;
    state.UpcomingAlarmMarkers.Markers[0] = {14, 45, 0xFF0000};
    state.UpcomingAlarmMarkers.Markers[1] = {10, 0, 0x00FFFF};
    state.ClockSettings.COULEUR[5] = 0x102030;
    state.ClockSettings.COULEUR[6] = 0x405060;
    state.ClockSettings.COULEUR[7] = 0x708090;
}

enum class Face { Gradient, Picture };

ClockState clockFor(Face face, const QDate& date)
{
    ClockState state = makeClock(180, date);
    furnish(state);
    // The date is passed on so that the picture face bears the day that the tests then report
    // through FacePainted.
    if (face == Face::Picture)
        usePictureFace(state, date);
    return state;
}

// Every pixel that differs between the two frames lies in the area.
void expectChangesWithin(const QImage& before, const QImage& after, const QRegion& area)
{
    // The check runs one way: a region larger than the change passes. Both frames must have the
    // same size, since only the bounds of the later one are used.
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ASSERT_TRUE(area.contains(QPoint(x, y))) << "(" << x << ", " << y << ") changed outside";
            }
}

// Runs the live frame and a frame composed from scratch each second, second
// after second, and compares them; `between` may change the dial between
// seconds, on both clocks alike.
void runSideBySide(Face face, const QDateTime& from, int seconds,
                   const std::function<void(ClockState&, int)>& between = {})
{
    ClockState live = clockFor(face, from.date());
    ClockState full = clockFor(face, from.date());
    LiveFrame frame;
    // clockFor has already painted the face, so LiveFrame is told its date before the first
    // Compose.
    frame.FacePainted(live, from.date());
    QImage shown;
    for (int i = 0; i < seconds; ++i) {
        const QDateTime now = from.addSecs(i);
        SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
        // The default is an empty std::function, and calling that would throw.
        if (between) {
            between(live, i);
            between(full, i);
        }
        const QRegion changed = frame.Compose(live, now);
        ComposeFrame(full, now);
        ASSERT_EQ(live.FrameBitmap, full.FrameBitmap);
        // Before the first frame there is nothing to compare with, so the whole frame counts as
        // changed.
        if (i == 0)
            EXPECT_EQ(changed, QRegion(live.FrameBitmap.rect()));
        else
            expectChangesWithin(shown, live.FrameBitmap, changed);
        // A copy with its own pixels, because the next Compose works on FrameBitmap again.
        shown = live.FrameBitmap.copy();
    }
}

TEST(LiveFrame, EveryFrameEqualsTheFullCompositionAcrossAMinuteAnHourAndMidnight)
{
    // The second hand crosses the minute hand, then the hour hand, in the
    // second moment: the hands it leaves are drawn again where it was.
    const QDateTime moments[] = {QDateTime(Today, QTime(10, 10, 50)), QDateTime(Today, QTime(10, 52, 40)),
                                 QDateTime(Today, QTime(10, 59, 48)), QDateTime(Today, QTime(23, 59, 50))};
    for (Face face : {Face::Gradient, Face::Picture})
        for (const QDateTime& from : moments) {
            SCOPED_TRACE(face == Face::Gradient ? "gradient face" : "picture face");
            // The run covers the start and the 21 seconds after it: 10:59:48 reaches 11:00:09, and
            // 23:59:50 reaches 0:00:11 of the next day, so the date changes on the way.
            runSideBySide(face, from, 22);
        }
}

TEST(LiveFrame, FramesStayExactWhileRangesAndMarkersComeAndGo)
{
    runSideBySide(Face::Gradient, QDateTime(Today, QTime(10, 0, 0)), 12, [](ClockState& state, int second) {
        switch (second) {
        case 3:
            state.TimeRangeTable.RangeCount = 1;
            break; // the last range deleted
        case 5:
            // The count and the colour stay as they were and only the times differ, so comparing
            // counts would not reveal this change.
            state.TimeRangeTable.Ranges[0] = {10, 0, 12, 0, 0x00FF00};
            break;
        case 7:
            state.UpcomingAlarmMarkers.MarkerCount = 0;
            break;
        case 9:
            // The entries were never cleared, so raising the count brings both markers back as
            // they were.
            state.UpcomingAlarmMarkers.MarkerCount = 2;
            break;
        case 10:
            state.ClockSettings.COULEUR[7] = 0x0000FF;
            break; // new second hand colour
        default:
            break;
        }
    });
}

TEST(LiveFrame, AnOrdinarySecondChangesOnlyTheHandsOldAndNewPlaces)
{
    ClockState state = clockFor(Face::Gradient, Today);
    LiveFrame frame;
    frame.FacePainted(state, Today);
    // This first frame is reported whole, so the measured step has to come later. From second 2 to
    // 3 the markers blink, as 3 is divisible by 3, while the minute hand waits for its next ten
    // seconds.
    frame.Compose(state, QDateTime(Today, QTime(3, 0, 1)));
    // 3:00:02 -> 3:00:03: the second hand moves in the upper right quarter,
    // the markers blink; hour and minute hands stay.
    frame.Compose(state, QDateTime(Today, QTime(3, 0, 2)));
    const QRegion changed = frame.Compose(state, QDateTime(Today, QTime(3, 0, 3)));
    const QRect box = changed.boundingRect();
    EXPECT_TRUE(changed.contains(QPoint(106, 40)));  // the second hand at 3 s
    EXPECT_TRUE(changed.contains(QPoint(172, 77)));  // the 14:45 marker
    EXPECT_FALSE(changed.contains(QPoint(120, 90))); // the hour hand, at rest
    EXPECT_FALSE(changed.contains(QPoint(40, 140))); // the face, far from both
    // The rectangles of a QRegion don't overlap, so their areas add up exactly. The bounding box
    // would not do as a measure: it stretches from the 10:00 marker on the left to the 14:45
    // marker on the right, over much that is unchanged. The limit is 5400 pixels.
    int area = 0;
    for (const QRect& r : changed)
        area += r.width() * r.height();
    EXPECT_LT(area, 180 * 180 / 6) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
}

TEST(LiveFrame, TheFaceIsPaintedOnlyWhenItsDateChanges)
{
    for (Face face : {Face::Gradient, Face::Picture}) {
        SCOPED_TRACE(face == Face::Gradient ? "gradient face" : "picture face");
        ClockState state = clockFor(face, Today);
        LiveFrame frame;
        frame.FacePainted(state, Today);
        // The cache key of a QImage changes when the image is altered, so it also reveals a
        // repaint that ends in the same pixels. Two of the times that follow are at second 0 and
        // still must not paint.
        const qint64 painted = state.FaceBitmap.cacheKey();
        for (const QTime& t : {QTime(22, 59, 59), QTime(23, 0, 0), QTime(23, 59, 0)})
            frame.Compose(state, QDateTime(Today, t));
        EXPECT_EQ(state.FaceBitmap.cacheKey(), painted) << "painted again within the day";

        const QRegion changed = frame.Compose(state, QDateTime(Today.addDays(1), QTime(0, 0, 0)));
        EXPECT_NE(state.FaceBitmap.cacheKey(), painted);
        EXPECT_EQ(state.FaceBitmap, clockFor(face, Today.addDays(1)).FaceBitmap);
        EXPECT_EQ(changed, QRegion(state.FrameBitmap.rect()));
    }
}

TEST(LiveFrame, ClockJumpsShowTheNewTimeAndDateAtOnce)
{
    // Whatever second the jump lands on: the face follows the date then, not
    // at the next second 0.
    const QDateTime jumps[] = {QDateTime(Today, QTime(8, 0, 17)), QDateTime(Today.addDays(3), QTime(14, 12, 41)),
                               QDateTime(Today.addDays(-1), QTime(23, 59, 58)), QDateTime(Today, QTime(8, 0, 18))};
    ClockState state = clockFor(Face::Gradient, Today);
    LiveFrame frame;
    frame.FacePainted(state, Today);
    for (const QDateTime& now : jumps) {
        SCOPED_TRACE(now.toString(Qt::ISODate).toStdString());
        frame.Compose(state, now);
        // The reference is built for the date of the jump, because ComposeFrame alone would not
        // repaint the face at these seconds.
        ClockState fresh = clockFor(Face::Gradient, now.date());
        ComposeFrame(fresh, now);
        EXPECT_EQ(state.FrameBitmap, fresh.FrameBitmap);
    }
}

TEST(LiveFrame, ANewFaceIsShownWholeWhetherOrNotItWasAnnounced)
{
    for (bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "announced" : "not announced");
        ClockState state = clockFor(Face::Gradient, Today);
        LiveFrame frame;
        frame.FacePainted(state, Today);
        frame.Compose(state, QDateTime(Today, QTime(9, 30, 10)));

        // Options applied: other colours and the date on the right, face and
        // frame prepared again.
        state.ClockSettings.COULEUR[3] = 0x3060C0;
        state.ClockSettings.DATE = 3;
        PrepareFaceBitmaps(state, false, true, Today);
        // Without this call LiveFrame has to notice by itself that the face was painted again. The
        // date is the same and the next second is 11, so neither gives it a hint.
        if (announced)
            frame.FaceChanged();
        const QRegion changed = frame.Compose(state, QDateTime(Today, QTime(9, 30, 11)));

        ClockState expected = clockFor(Face::Gradient, Today);
        expected.ClockSettings.COULEUR[3] = 0x3060C0;
        expected.ClockSettings.DATE = 3;
        PrepareFaceBitmaps(expected, false, true, Today);
        ComposeFrame(expected, QDateTime(Today, QTime(9, 30, 11)));
        EXPECT_EQ(state.FrameBitmap, expected.FrameBitmap);
        EXPECT_EQ(changed, QRegion(state.FrameBitmap.rect()));
    }
}

TEST(LiveFrame, ANewSizeIsComposedInFull)
{
    ClockState state = clockFor(Face::Gradient, Today);
    LiveFrame frame;
    frame.FacePainted(state, Today);
    frame.Compose(state, QDateTime(Today, QTime(9, 30, 10)));
    ClockState bigger = clockFor(Face::Gradient, Today);
    bigger.ClockSettings.SIZE = 300;
    // The geometry is stored apart from SIZE, so both are set before the face is prepared;
    // otherwise it would be painted with the radii for 180.
    bigger.DialGeometry = ComputeDialGeometry(300);
    PrepareFaceBitmaps(bigger, false, true, Today);
    // The same LiveFrame goes on with a state of another size and is not told, while what it
    // remembers belongs to the 180-pixel frame.
    state = std::move(bigger);
    const QRegion changed = frame.Compose(state, QDateTime(Today, QTime(9, 30, 11)));
    EXPECT_EQ(changed, QRegion(0, 0, 300, 300));
    ClockState expected = makeClock(300, Today);
    furnish(expected);
    PrepareFaceBitmaps(expected, false, true, Today);
    ComposeFrame(expected, QDateTime(Today, QTime(9, 30, 11)));
    EXPECT_EQ(state.FrameBitmap, expected.FrameBitmap);
}

TEST(DrawsTheSame, TellsWhichDrawingsLeaveTheSamePixels)
{
    const ClockState state = clockFor(Face::Gradient, Today);
    using Kind = FrameOverlay::Kind;
    // Overlays are equal when their pixels are, not when their readings are. Seconds 1 and 2 both
    // add 0 to the minute hand's angle, as it moves every ten seconds, and neither is divisible by
    // 3, so a marker looks alike in both. The last row gives a range and a hand the same numbers,
    // so the kind has to count too.
    struct Case {
        const char* what;
        FrameOverlay a, b;
        bool same;
    } cases[] = {
        {"minute hand within its ten seconds",
         {Kind::Hand, {MinuteKind, 10, 1}, 1, 2},
         {Kind::Hand, {MinuteKind, 10, 2}, 1, 2},
         true},
        {"minute hand moved", {Kind::Hand, {MinuteKind, 10, 1}, 1, 2}, {Kind::Hand, {MinuteKind, 11, 1}, 1, 2}, false},
        {"second hand", {Kind::Hand, {SecondKind, 4}, 1, 1}, {Kind::Hand, {SecondKind, 5}, 1, 1}, false},
        {"hand colour", {Kind::Hand, {HourKind, 3, 0}, 1, 2}, {Kind::Hand, {HourKind, 3, 0}, 1, 3}, false},
        {"marker between blinks", {Kind::AlarmMarker, {14, 45, 1}, 0, 9}, {Kind::AlarmMarker, {14, 45, 2}, 0, 9}, true},
        {"marker blinks", {Kind::AlarmMarker, {14, 45, 2}, 0, 9}, {Kind::AlarmMarker, {14, 45, 3}, 0, 9}, false},
        {"range", {Kind::TimeRange, {9, 0, 11, 30}, 5, 0}, {Kind::TimeRange, {9, 0, 11, 35}, 5, 0}, false},
        {"range and hand", {Kind::TimeRange, {3, 0, 11, 30}, 5, 0}, {Kind::Hand, {3, 0, 11, 30}, 5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DrawsTheSame(state, c.a, c.b), c.same);
    }
}

} // namespace
} // namespace vexlo
