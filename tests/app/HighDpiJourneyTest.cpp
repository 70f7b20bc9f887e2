// SPDX-License-Identifier: MIT

// The clock on a high-density screen: Qt scaling by 2 on a 3840x2160 X
// screen (support/with-xvfb.sh started with VEXLO_XVFB_SCREEN=3840x2160x24).

#include "support/DesktopServices.h"
#include "support/PixelDoubling.h"
#include "support/QtPrinters.h"
#include "support/RealClock.h"

#include "platform/paint/Canvas.h"
#include "platform/paint/DiscRegions.h"
#include "platform/desktop/X11Connection.h"

#include <QRegion>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// The bounding shape the X server keeps for a window, in its device pixels;
// an empty region when the window is not shaped.
QRegion boundingShape(const QString& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return {};
    xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
        connection, xcb_shape_get_rectangles(connection, window.toUInt(), XCB_SHAPE_SK_BOUNDING), nullptr);
    if (!reply)
        return {};
    QRegion shape;
    const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply);
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
        shape += QRect(r[i].x, r[i].y, r[i].width, r[i].height);
    std::free(reply);
    return shape;
}

class HighDpiJourney : public RealClock {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 3840, 2160));
        extraEnvironment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    }
};

TEST_F(HighDpiJourney, TheClockKeepsItsPlaceAndSizeAndItsFaceIsNotPixelDoubled)
{
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    // The logical 184x184 window at the lower right of a logical 1920x1080 screen.
    EXPECT_EQ(geometry(), QRect(3408, 1728, 368, 368));

    const int side = 360;
    // Once the frame shows: the disc's middle no longer the black of the root.
    QImage disc;
    EXPECT_TRUE(waitUntil([&] {
        disc = grabScreen(QRect(geometry().topLeft(), QSize(side, side)));
        return (disc.pixel(side / 2, side / 4) & 0xFFFFFF) != 0 && (disc.pixel(side / 4, side / 2) & 0xFFFFFF) != 0;
    })) << "the clock's frame did not show";
    const PixelDoubling doubling = MeasurePixelDoubling(disc, side);
    const int blocks = doubling.blocks, plain = doubling.plain;
    std::printf("on screen at scale 2: %d of %d 2x2 blocks of the disc are one colour (%.1f %%)\n", plain, blocks,
                100.0 * plain / blocks);
    EXPECT_LT(plain, blocks * 97 / 100) << "the face is pixel-doubled";
}

TEST_F(HighDpiJourney, WithoutACompositorTheWindowIsCutToTheDiscAtDevicePixels)
{
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    const int side = 360; // the default 180-pixel clock at ratio 2
    // The rim moves by single pixels from row to row: a logical region scaled
    // by 2 only ever moves it by an even number of pixels.
    QRegion shape;
    ASSERT_TRUE(waitUntil([&] {
        shape = boundingShape(window);
        return shape.boundingRect() == QRect(0, 0, side, side);
    })) << "the window's shape covers "
        << shape.boundingRect();
    int oddSteps = 0, rows = 0;
    int previousLeft = -1;
    for (int y = 0; y < side; ++y) {
        const QRegion row = shape & QRect(0, y, side, 1);
        ASSERT_EQ(row.rectCount(), 1) << "row " << y << " of the disc is not one span";
        const int left = row.boundingRect().left();
        if (previousLeft >= 0 && left != previousLeft) {
            ++rows;
            oddSteps += (previousLeft - left) % 2 != 0;
        }
        previousLeft = left;
    }
    std::printf("window shape at scale 2: %d rectangles; of %d rows whose left edge moves, %d move by an odd number "
                "of pixels\n",
                shape.rectCount(), rows, oddSteps);
    EXPECT_GT(oddSteps, rows / 4);
    // The disc the frame is drawn for at these pixels.
    EXPECT_EQ(shape.xored(DeviceDiscRegion(side / 2, 2.0)), QRegion());
    // And on screen: the first and last pixel of every row show the clock,
    // the pixel beside each the black desktop.
    const QRect g = geometry();
    int wrongEdges = 0;
    EXPECT_TRUE(waitUntil([&] {
        const QImage screen = grabScreen(QRect(g.topLeft() - QPoint(1, 0), QSize(side + 2, side)));
        wrongEdges = 0;
        for (int y = 0; y < side; ++y) {
            const QRect span = (shape & QRect(0, y, side, 1)).boundingRect().translated(1, 0);
            const auto black = [&](int x) { return (screen.pixel(x, y) & 0xFFFFFF) == 0; };
            wrongEdges += !black(span.left() - 1) + black(span.left()) + black(span.right()) + !black(span.right() + 1);
        }
        return wrongEdges == 0;
    })) << wrongEdges
        << " rows' edges are wrong";
}

TEST_F(HighDpiJourney, TheCutAtDevicePixelsFollowsACompositorComingAndGoing)
{
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    const QRegion disc = DeviceDiscRegion(180, 2.0);
    QRegion shape;
    ASSERT_TRUE(waitUntil([&] { return boundingShape(window).xored(disc).isEmpty(); }));

    // Under a compositor the alpha makes the disc and Qt's wider region stands.
    Compositor picom;
    ASSERT_TRUE(picom.start()) << "picom did not take the compositing selection";
    EXPECT_TRUE(waitUntil(
        [&] {
            shape = boundingShape(window);
            return !shape.isEmpty() && !shape.xored(disc).isEmpty();
        },
        15000))
        << "the window kept its cut under a compositor";
    EXPECT_TRUE(shape.contains(disc.boundingRect().center()));

    // Without it again: cut at device pixels once more.
    ASSERT_TRUE(picom.stop());
    EXPECT_TRUE(waitUntil(
        [&] {
            shape = boundingShape(window);
            return shape.xored(disc).isEmpty();
        },
        15000))
        << "once the compositor went the window is cut to " << shape.boundingRect();
}

} // namespace
} // namespace vexlo
