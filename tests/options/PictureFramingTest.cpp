// SPDX-License-Identifier: MIT

#include "options/FramingPreview.h"
#include "options/PictureFraming.h"
#include "support/ClockFixture.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using testing::stripedPicture;

// Checks how a picture is scaled into a preview panel and how a circle on that preview is sized,
// dragged and turned back into picture coordinates. LayoutPreview has to fill a FramingState
// first; the other calls read or change that same state, and a drag counts only between a press
// and a release. Lengths are whole numbers rounded down, so the expected values follow from
// integer division. Eight pixels stay free left and right and four above and below: this 189 by
// 181 panel gives the preview at most 173 by 173.
const QSize Panel(189, 181);

// Starts from a default state, whose circle is at 80 %, and returns it by value, so a test can
// move its circle without touching another's.
FramingState laidOut(QSize picture)
{
    FramingState framing;
    LayoutPreview(framing, picture, Panel);
    return framing;
}

TEST(PictureFraming, LayoutFitsThePictureIntoThePanelAndStartsTheCircleInTheTopLeftCorner)
{
    // For 800 by 600 the width takes all 173 columns, the height is 600 * 173 / 800 = 129, and the
    // margins are (189 - 173) / 2 = 8 and (181 - 129) / 2 = 26. The circle's three numbers are
    // RAYON, POSX and POSY.
    struct Case {
        QSize picture;
        QRect preview;
        int radius;
        PictureCircle circle;
    };
    const Case cases[] = {
        {{800, 600}, {8, 26, 173, 129}, 51, {238, 235, 237}},
        {{600, 800}, {30, 4, 129, 173}, 51, {238, 237, 235}},
        // Small pictures are shown at their own size, never enlarged.
        {{100, 50}, {44, 65, 100, 50}, 20, {18, 20, 20}},
        {{173, 173}, {8, 4, 173, 173}, 69, {67, 69, 69}},
        {{174, 10}, {8, 86, 173, 9}, 3, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.picture.width() << "x" << c.picture.height());
        const FramingState framing = laidOut(c.picture);
        EXPECT_EQ(QRect(framing.PreviewLeft, framing.PreviewTop, framing.PreviewWidth, framing.PreviewHeight),
                  c.preview);
        EXPECT_EQ(framing.CirclePercent, 80);
        // Half of 80 % of the preview's shorter side: 129 * 80 / 200 = 51.
        EXPECT_EQ(framing.CircleRadius, c.radius);
        EXPECT_EQ(QPoint(framing.CircleX, framing.CircleY), QPoint(c.radius, c.radius));
        const std::optional<PictureCircle> circle = CircleInPicture(framing, c.picture);
        // An empty optional must stop the test here, since the lines below dereference it.
        ASSERT_TRUE(circle.has_value());
        // The radius is taken from the picture's own shorter side, less 2: 600 * 80 / 200 - 2 =
        // 238.
        EXPECT_EQ(circle->RAYON, c.circle.RAYON);
        // The centre is scaled back along each axis: 800 * 51 / 173 = 235 across, 600 * 51 / 129 =
        // 237 down.
        EXPECT_EQ(circle->POSX, c.circle.POSX);
        EXPECT_EQ(circle->POSY, c.circle.POSY);
    }
}

TEST(PictureFraming, APictureTooFlatForAPreviewRowGetsNoPreviewAndStoresNothing)
{
    // Scaled to 173, the short side of the first comes to 10 * 173 / 2000, which rounds down to 0;
    // the third does the same with 174 rows because its sides are 200 to 1.
    for (const QSize picture : {QSize(2000, 10), QSize(10, 2000), QSize(174 * 200, 174)}) {
        SCOPED_TRACE(::testing::Message() << picture.width() << "x" << picture.height());
        const FramingState framing = laidOut(picture);
        EXPECT_EQ(std::min(framing.PreviewWidth, framing.PreviewHeight), 0);
        EXPECT_FALSE(PreviewShown(framing, picture));
        EXPECT_FALSE(CircleInPicture(framing, picture).has_value());
        EXPECT_TRUE(PaintFramingPreview(framing, stripedPicture(picture.width(), picture.height())).isNull());
    }
}

TEST(PictureFraming, NothingIsShownBeforeALayoutOrWithoutAPicture)
{
    FramingState fresh;
    EXPECT_EQ(fresh.CirclePercent, 80);
    // Here the picture is valid and the layout is lacking; the last check has it the other way
    // round.
    EXPECT_FALSE(CircleInPicture(fresh, QSize(8, 8)).has_value());
    const FramingState framing = laidOut({800, 600});
    EXPECT_FALSE(CircleInPicture(framing, QSize()).has_value());
}

TEST(PictureFraming, DraggingFarToTheBottomRightStopsAtTheEdges)
{
    struct Case {
        // The right and bottom stops are the preview's size less the radius less 1: 173 - 51 - 1 =
        // 121 and 129 - 51 - 1 = 77 at 80 %.
        int percent;
        QPoint stop;
    };
    // At 100 % the shorter side is even, so the right and bottom bounds win.
    for (const Case c : {Case{80, {121, 77}}, Case{100, {108, 64}}}) {
        SCOPED_TRACE(c.percent);
        FramingState framing = laidOut({800, 600});
        while (framing.CirclePercent < c.percent)
            GrowCircle(framing);
        // The layout put the centre at 51, too near the corner for a radius of 64, so it is
        // brought back inside before the drag is measured from it.
        ClampCircle(framing, framing.PreviewWidth, framing.PreviewHeight);
        PressCircle(framing, 60, 60);
        ASSERT_TRUE(DragCircle(framing, 900, 900, framing.PreviewWidth, framing.PreviewHeight));
        EXPECT_EQ(QPoint(framing.CircleX, framing.CircleY), c.stop);
        ASSERT_TRUE(DragCircle(framing, -900, -900, framing.PreviewWidth, framing.PreviewHeight));
        // The left and top stops equal the radius. At 100 % the circle spans 64 + 1 + 64 = 129
        // rows, the whole height, so 64 is the only row its centre can take.
        const int back = c.percent == 100 ? 64 : 51;
        EXPECT_EQ(framing.CircleX, back);
        EXPECT_EQ(framing.CircleY, c.percent == 100 ? 64 : 51);
    }
}

TEST(PictureFraming, TheCircleFollowsThePointerFromWhereItWasPressedWithoutJumping)
{
    FramingState framing = laidOut({800, 600});
    PressCircle(framing, 100, 100);
    EXPECT_EQ(QPoint(framing.CircleX, framing.CircleY), QPoint(51, 51));
    // The pointer has moved by 10 and 3 since the press, and the centre moves by as much, from 51,
    // 51 to 61, 54.
    ASSERT_TRUE(DragCircle(framing, 110, 103, framing.PreviewWidth, framing.PreviewHeight));
    EXPECT_EQ(QPoint(framing.CircleX, framing.CircleY), QPoint(61, 54));
    EXPECT_EQ(CircleInPicture(framing, {800, 600})->POSX, 800 * 61 / 173);
    ReleaseCircle(framing);
    // Once released, a drag reports false and leaves the centre where it was.
    EXPECT_FALSE(DragCircle(framing, 150, 150, framing.PreviewWidth, framing.PreviewHeight));
    EXPECT_EQ(QPoint(framing.CircleX, framing.CircleY), QPoint(61, 54));
}

TEST(PictureFraming, TheArrowsStepByFiveAndStopAtTwentyAndAHundred)
{
    FramingState framing = laidOut({800, 600});
    std::vector<QString> shown;
    // Four steps reach 100; the last two must change nothing.
    for (int i = 0; i < 6; ++i) {
        GrowCircle(framing);
        shown.push_back(CirclePercentText(framing.CirclePercent));
    }
    EXPECT_EQ(shown, (std::vector<QString>{" 85%", " 90%", " 95%", " 100%", " 100%", " 100%"}));
    EXPECT_EQ(framing.CircleRadius, 64);
    // Sixteen steps lead from 100 down to 20, and four more push against the lower stop.
    for (int i = 0; i < 20; ++i)
        ShrinkCircle(framing);
    EXPECT_EQ(CirclePercentText(framing.CirclePercent), " 20%");
    EXPECT_EQ(framing.CircleRadius, 129 * 20 / 200);
    EXPECT_EQ(CircleInPicture(framing, {800, 600})->RAYON, 600 * 20 / 200 - 2);
}

TEST(PictureFraming, PreviewStretchesWithoutBlendingAndDrawsTheRedCircleAndCross)
{
    // Three-pixel columns of alternating black and white: halving them
    // without blending keeps pure black and white, never grey.
    QImage picture(346, 100, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixel(x, y, (x / 3) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const FramingState framing = laidOut(picture.size());
    ASSERT_EQ(QSize(framing.PreviewWidth, framing.PreviewHeight), QSize(173, 50));
    const QImage preview = PaintFramingPreview(framing, picture);
    ASSERT_EQ(preview.size(), QSize(173, 50));

    const QRgb red = qRgb(255, 0, 0);
    // The shorter side of 50 gives 50 * 80 / 200 = 20, and the layout also centres the circle at
    // 20, 20, so r serves as both radius and centre.
    const int r = framing.CircleRadius;
    int black = 0, white = 0, other = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) {
            // The alpha byte is forced to 255, so only the colour decides the comparisons.
            const QRgb p = preview.pixel(x, y) | 0xFF000000u;
            if (p == red)
                continue;
            black += p == qRgb(0, 0, 0);
            white += p == qRgb(255, 255, 255);
            other += p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255);
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(black, 1000);
    EXPECT_GT(white, 1000);
    // The circle touches the left and top edges; the cross arms end one pixel
    // short of four.
    EXPECT_EQ(preview.pixel(0, r) | 0xFF000000u, red);
    EXPECT_EQ(preview.pixel(r, 0) | 0xFF000000u, red);
    EXPECT_EQ(preview.pixel(r - 4, r) | 0xFF000000u, red);
    EXPECT_EQ(preview.pixel(r + 3, r) | 0xFF000000u, red);
    EXPECT_NE(preview.pixel(r + 4, r) | 0xFF000000u, red);
    EXPECT_EQ(preview.pixel(r, r + 3) | 0xFF000000u, red);
    EXPECT_NE(preview.pixel(r, r + 4) | 0xFF000000u, red);
}

} // namespace
} // namespace vexlo
