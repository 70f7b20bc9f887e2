// SPDX-License-Identifier: MIT

#include "app/ClockShape.h"

#include "platform/paint/Canvas.h"
#include "platform/paint/DiscRegions.h"
#include "state/ClockState.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// A window with its disc, shaped as the clock shapes its own at start.
struct ShapedWindow {
    // The members are built in the order they are declared, so state, window and disc exist before
    // shape receives them, and shape is destroyed first. Moving shape up would hand it objects not
    // yet built.
    explicit ShapedWindow(WindowShaping shaping) : shape(window, disc, state, shaping)
    {
        state.ClockSettings.SIZE = 180;
        // The disc is 180 across and the window 184, two different sizes, so a mix-up of the two
        // arguments shows in the checks.
        shape.shape(180, 184, QPoint(20, 30));
    }
    ClockState state;
    QWidget window;
    // The disc is a child of the window but also a member. Declared after the window, it is
    // destroyed first and leaves its parent, so the window does not try to delete it.
    QWidget disc{&window};
    ClockShape shape;
};

TEST(ClockShape, ARegionCutsTheWindowToTheDiscAndAlphaKeepsAPixelMoreForTheSoftEdge)
{
    // The alpha mask starts at -1 and is 182 across, one pixel beyond the 180 disc on every side.
    // The half-covered pixels of the rim would be cut off by a tighter mask.
    struct Case {
        const char* what;
        WindowShaping shaping;
        QRegion mask;
    } cases[] = {
        {"region", WindowShaping::Region, EllipseRegion(0, 0, 180, 180)},
        {"alpha", WindowShaping::Alpha, QRegion(-1, -1, 182, 182, QRegion::Ellipse)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShapedWindow w(c.shaping);
        EXPECT_EQ(w.window.size(), QSize(184, 184));
        EXPECT_EQ(w.window.pos(), QPoint(20, 30));
        EXPECT_EQ(w.window.mask(), c.mask);
        EXPECT_EQ(w.disc.geometry(), QRect(0, 0, 180, 180));
        EXPECT_EQ(w.shape.regionShaped(), c.shaping == WindowShaping::Region);
    }
}

TEST(ClockShape, TheFadeIsTheWindowSystemsUnderARegionAndPaintedWhereverAlphaBlends)
{
    // Only one of the two opacities carries the fade, and the other stays at 1. With 100 of 255,
    // about 0.39, in both, the clock would show at about 0.15.
    struct Case {
        const char* what;
        WindowShaping shaping;
        qreal windowOpacity;
        qreal paintedOpacity;
    } cases[] = {
        {"region", WindowShaping::Region, 100 / 255.0, 1.0},
        {"alpha under an X compositor", WindowShaping::Alpha, 1.0, 100 / 255.0},
        {"alpha on Wayland", WindowShaping::AlphaPaintedFade, 1.0, 100 / 255.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShapedWindow w(c.shaping);
        w.shape.showAtOpacity(100);
        EXPECT_NEAR(w.window.windowOpacity(), c.windowOpacity, 0.01);
        EXPECT_NEAR(w.shape.paintedOpacity(), c.paintedOpacity, 0.01);
    }
}

TEST(ClockShape, ANewShapingTakesTheFadeAlongAndKeepsThePlace)
{
    ShapedWindow w(WindowShaping::Region);
    w.shape.showAtOpacity(100);
    // showAtOpacity is not called again: setShaping itself must move the fade from the window to
    // the painting and return the window to full opacity.
    w.shape.setShaping(WindowShaping::Alpha); // a compositor started
    EXPECT_NEAR(w.window.windowOpacity(), 1.0, 0.01);
    EXPECT_NEAR(w.shape.paintedOpacity(), 100 / 255.0, 0.01);
    EXPECT_EQ(w.window.mask(), QRegion(-1, -1, 182, 182, QRegion::Ellipse));
    EXPECT_EQ(w.window.pos(), QPoint(20, 30));
    w.shape.setShaping(WindowShaping::Region); // and stopped
    EXPECT_NEAR(w.window.windowOpacity(), 100 / 255.0, 0.01);
    EXPECT_NEAR(w.shape.paintedOpacity(), 1.0, 0.01);
    EXPECT_EQ(w.window.mask(), EllipseRegion(0, 0, 180, 180));
}

TEST(ClockShape, TheSoftEdgeCoversTheDiscWholeInsideAndNothingInTheCorners)
{
    ShapedWindow w(WindowShaping::Alpha);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // At ratio 2 the frame has 360 by 360 pixels for the same 180 by 180 disc, so the coverage
        // must follow the frame's pixels and ratio.
        QImage frame(QSize(180, 180) * ratio, QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        const QImage& coverage = w.shape.discCoverage(frame);
        EXPECT_EQ(coverage.size(), frame.size());
        EXPECT_EQ(coverage.devicePixelRatio(), ratio);
        // pixel() counts device pixels, so the last index is 179 at ratio 1 and 359 at ratio 2.
        const int last = frame.width() - 1;
        EXPECT_EQ(qAlpha(coverage.pixel(last / 2, last / 2)), 255);
        EXPECT_EQ(qAlpha(coverage.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(coverage.pixel(last, last)), 0);
        // Along the rim the edge is partly covered, not cut.
        bool partial = false;
        // The scan goes along the middle row from the left edge to the centre, crossing the rim
        // once. An edge that was simply cut would jump from 0 to 255 with no value between.
        for (int x = 0; x <= last / 2 && !partial; ++x) {
            const int alpha = qAlpha(coverage.pixel(x, last / 2));
            partial = alpha > 0 && alpha < 255;
        }
        EXPECT_TRUE(partial);
    }
}

} // namespace
} // namespace vexlo
