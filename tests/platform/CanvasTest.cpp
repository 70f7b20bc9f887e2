// SPDX-License-Identifier: MIT

#include "support/QtPrinters.h"

#include "platform/paint/Canvas.h"
#include "platform/paint/DiscRegions.h"
#include "platform/paint/SystemColours.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vexlo {
namespace {

// Checks pixel by pixel what Canvas draws into a QImage: outlines, fills, lines, arcs, text,
// clipping, colours and the area it reports as touched. Many tests draw on a small white surface
// with a green pen and look at single pixels; others compare whole images drawn in two ways that
// must agree. Ellipse and Rectangle take a box whose right and bottom edges are excluded, and
// LineTo leaves out its end point, while Polygon includes its corners. The region tests tie a
// disc-shaped region to the drawn disc, and the last tests draw at a device pixel ratio of 2.
Colour pixelAt(const QImage& image, int x, int y)
{
    return qrgbToColour(image.pixel(x, y));
}

// A Colour keeps red in the low byte, so 0x0000FF below is red and 0xFF0000 blue; green reads the
// same in either order.
const Colour Ink = 0x00FF00;

// image is declared before canvas because members are built in that order and canvas draws into
// image. With the clear brush a shape leaves only its outline unless a test sets a brush.
struct Surface {
    QImage image{64, 64, QImage::Format_RGB32};
    Canvas canvas{image};
    Surface()
    {
        image.fill(Qt::white);
        canvas.SetPenColour(Ink);
        canvas.SetBrushClear();
    }
    bool inked(int x, int y) const { return pixelAt(image, x, y) == Ink; }
};

// A white square of the given side with the region's pixels inked.
QImage inkedRegion(const QRegion& region, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QRect's right and bottom are the last pixels inside, hence the <= in both loops. The colour
    // is resolved because setPixel takes Qt's order, with blue in the low byte.
    for (const QRect& r : region)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                image.setPixel(x, y, ResolveColour(Ink));
    return image;
}

TEST(Canvas, EllipseBoxExcludesItsRightAndBottomEdges)
{
    Surface s;
    s.canvas.Ellipse(10, 10, 16, 16); // pixels 10..15
    EXPECT_TRUE(s.inked(10, 12));
    EXPECT_TRUE(s.inked(15, 12));
    EXPECT_TRUE(s.inked(12, 10));
    EXPECT_TRUE(s.inked(12, 15));
    // The ring of pixels just outside the box, rows and columns 9 and 16, must stay white.
    for (int i = 9; i <= 16; ++i) {
        EXPECT_FALSE(s.inked(16, i));
        EXPECT_FALSE(s.inked(i, 16));
        EXPECT_FALSE(s.inked(9, i));
        EXPECT_FALSE(s.inked(i, 9));
    }
}

TEST(Canvas, CircleOfRadiusRIsCentredOnItsPixel)
{
    Surface s;
    const int cx = 30, cy = 30, r = 12;
    // The excluded edge calls for the + 1: the box runs from 18 to 43 and covers pixels 18 to 42,
    // and those 25 pixels have 30 in the middle.
    s.canvas.Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    EXPECT_TRUE(s.inked(cx + r, cy));
    EXPECT_TRUE(s.inked(cx - r, cy));
    EXPECT_TRUE(s.inked(cx, cy - r));
    EXPECT_TRUE(s.inked(cx, cy + r));
    EXPECT_FALSE(s.inked(cx + r + 1, cy));
    EXPECT_FALSE(s.inked(cx - r - 1, cy));
    // The pen is one pixel wide, so the neighbour just inside the outline is already white.
    EXPECT_FALSE(s.inked(cx + r - 1, cy));
    EXPECT_FALSE(s.inked(cx, cy)); // clear brush: the inside stays
}

TEST(Canvas, WidePenCentredOnTheOutlineLeavesNoGapBetweenConcentricCircles)
{
    Surface s;
    s.canvas.SetPenWidth(2);
    const int cx = 32, cy = 32;
    for (int r = 4; r <= 25; ++r)
        s.canvas.Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            // A pen of 2 covers distances from r - 1 up to but not including r + 1. Radius 4
            // starts at 3, radius 25 ends at 26, and neighbouring rings overlap by one, so the
            // whole band between is inked.
            const bool inAnnulus = d >= 3.0 && d < 26.0;
            ASSERT_EQ(s.inked(x, y), inAnnulus) << x << "," << y;
        }
}

TEST(Canvas, FilledEllipseTakesTheBrushInsideThePen)
{
    Surface s;
    s.canvas.SetBrushColour(0x0000FF);
    s.canvas.Ellipse(20, 20, 26, 26);
    // The box covers pixels 20 to 25, so 22 and 23 are its two middle ones, well inside the
    // outline.
    EXPECT_EQ(pixelAt(s.image, 22, 22), 0x0000FF);
    EXPECT_EQ(pixelAt(s.image, 23, 23), 0x0000FF);
    EXPECT_TRUE(s.inked(20, 22));
    EXPECT_TRUE(s.inked(25, 23));
    EXPECT_EQ(pixelAt(s.image, 20, 20), 0xFFFFFF); // corners stay outside
}

TEST(Canvas, EllipseRegionIsTheDiscEllipseDrawsAndFillsItsWholeBox)
{
    // Every diameter the clock offers; the window's region is this disc.
    for (int size = 120; size <= 360; ++size) {
        SCOPED_TRACE(size);
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas canvas(image);
        // Pen and brush share one colour, so rim and inside form a single disc to compare with the
        // region.
        canvas.SetPenColour(Ink);
        canvas.SetBrushColour(Ink);
        canvas.Ellipse(0, 0, size, size);
        const QRegion region = EllipseRegion(0, 0, size, size);
        // The disc has to reach all four sides of its box, for odd and even sizes alike.
        ASSERT_EQ(region.boundingRect(), QRect(0, 0, size, size));
        EXPECT_EQ(inkedRegion(region, size), image);
    }
    // Anywhere, not only from the origin.
    EXPECT_EQ(EllipseRegion(10, 20, 16, 30).boundingRect(), QRect(10, 20, 6, 10));
}

TEST(Canvas, DeviceDiscRegionIsTheDiscDrawnAtDevicePixelsWithSinglePixelSteps)
{
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        for (int side = 120; side <= 360; side += 17) {
            SCOPED_TRACE(testing::Message() << "side " << side << " ratio " << ratio);
            const QRegion region = DeviceDiscRegion(side, ratio);
            // At ratio 1 logical and device pixels coincide, so the plain region is expected and
            // there are no finer steps to look for.
            if (ratio == 1.0) {
                EXPECT_EQ(region, EllipseRegion(0, 0, side, side));
                continue;
            }
            // The frame of a clock of that side at that ratio, its disc inked.
            const int device = qRound(side * ratio);
            // device is rounded when the product is not whole: side 137 at ratio 1.5 gives 205.5,
            // hence 206 pixels.
            QImage image(device, device, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            Canvas canvas(image);
            canvas.SetPenColour(Ink);
            canvas.SetBrushColour(Ink);
            canvas.Ellipse(0, 0, side, side);
            const QImage covered = inkedRegion(region, device);
            int differing = 0;
            for (int y = 0; y < device; ++y)
                for (int x = 0; x < device; ++x)
                    differing += covered.pixel(x, y) != image.pixel(x, y);
            EXPECT_EQ(differing, 0);
            // A logical region scaled up by a whole ratio moves its rim by
            // multiples of the ratio; the device disc has steps of one pixel.
            const int whole = int(ratio);
            // A ratio of 1.5 has been compared pixel by pixel above but has no whole step to
            // measure, so it ends here.
            if (whole != ratio)
                continue;
            int finerSteps = 0;
            int previousLeft = -1;
            for (int y = 0; y < device; ++y) {
                const int left = (region & QRect(0, y, device, 1)).boundingRect().left();
                // At ratio 2 a rim that moves by 1 or 3 pixels from one row to the next counts,
                // and one that moves by 2 does not. The starting value of -1 keeps the first row,
                // which has none before it, out of the count.
                if (previousLeft >= 0 && (previousLeft - left) % whole != 0)
                    ++finerSteps;
                previousLeft = left;
            }
            EXPECT_GT(finerSteps, 0);
        }
    }
}

TEST(Canvas, LineToLeavesItsEndPointAndMovesThere)
{
    Surface s;
    s.canvas.MoveTo(5, 5);
    s.canvas.LineTo(10, 5);
    for (int x = 5; x < 10; ++x)
        EXPECT_TRUE(s.inked(x, 5)) << x;
    // The end point stays white until the next line, which starts there, inks it; joined lines
    // thus set their common corner once.
    EXPECT_FALSE(s.inked(10, 5));
    s.canvas.LineTo(10, 9); // continues from (10, 5)
    EXPECT_TRUE(s.inked(10, 5));
    EXPECT_TRUE(s.inked(10, 8));
    EXPECT_FALSE(s.inked(10, 9));
    // A steep diagonal sets one pixel per row.
    s.canvas.MoveTo(40, 10);
    // Ten rows down and three columns to the left: rows 10 to 19 get one pixel each, and row 20,
    // the end point, gets none.
    s.canvas.LineTo(37, 20);
    for (int y = 10; y < 20; ++y) {
        int count = 0;
        for (int x = 35; x <= 42; ++x)
            count += s.inked(x, y);
        EXPECT_EQ(count, 1) << y;
    }
    EXPECT_FALSE(s.inked(37, 20));
}

TEST(Canvas, ArcRunsCounterClockwiseFromStartToEnd)
{
    // Circle through pixel centres at radius 19.5 around (31.5, 31.5).
    const QPoint topRight(45, 18), topLeft(18, 18), bottomLeft(18, 45), bottomRight(45, 45);
    Surface s;
    // The last four numbers are two points that only give directions from the centre; 60, 31 lies
    // outside the box. As y grows downwards, counter-clockwise from the right leads through the
    // top right corner.
    s.canvas.Arc(12, 12, 52, 52, 60, 31, 31, 0); // from 3 o'clock to 12 o'clock
    EXPECT_TRUE(s.inked(51, 31));
    EXPECT_TRUE(s.inked(topRight.x(), topRight.y()));
    for (const QPoint& p : {topLeft, bottomLeft, bottomRight})
        EXPECT_FALSE(s.inked(p.x(), p.y())) << p;

    Surface other; // the other way round: the three remaining quarters
    other.canvas.Arc(12, 12, 52, 52, 31, 0, 60, 31);
    EXPECT_FALSE(other.inked(topRight.x(), topRight.y()));
    for (const QPoint& p : {topLeft, bottomLeft, bottomRight})
        EXPECT_TRUE(other.inked(p.x(), p.y())) << p;

    Surface full; // start and end in the same direction: the whole ellipse
    // Both points lie on the diagonal through the centre at 31.5, 31.5 and on the same side of it,
    // so they give one direction.
    full.canvas.Arc(12, 12, 52, 52, 60, 60, 50, 50);
    for (const QPoint& p : {topRight, topLeft, bottomLeft, bottomRight})
        EXPECT_TRUE(full.inked(p.x(), p.y())) << p;
}

TEST(Canvas, PolygonIsFilledAndOutlined)
{
    Surface s;
    s.canvas.SetBrushColour(0x0000FF);
    // The first point is repeated to close the outline. The points name pixels and not box edges,
    // so column 30 and row 30 are inked and column 31 stays white.
    s.canvas.Polygon({{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}});
    EXPECT_EQ(pixelAt(s.image, 20, 20), 0x0000FF);
    for (const QPoint& corner : {QPoint(10, 10), QPoint(30, 10), QPoint(30, 30), QPoint(10, 30)})
        EXPECT_TRUE(s.inked(corner.x(), corner.y())) << corner;
    EXPECT_TRUE(s.inked(20, 30));
    EXPECT_TRUE(s.inked(30, 20));
    EXPECT_EQ(pixelAt(s.image, 31, 20), 0xFFFFFF);
}

TEST(Canvas, TouchedAreaBoundsEveryPixelSetAndStartsAgainWhenTaken)
{
    // Only pixels on the surface count as touched. The circle partly off it would span columns -10
    // to 9 and rows 50 to 69, but is reported as columns 0 to 9 and rows 50 to 63.
    struct Case {
        const char* what;
        std::function<void(Canvas&)> draw;
    } cases[] = {
        {"line",
         [](Canvas& c) {
             c.MoveTo(5, 40);
             c.LineTo(30, 12);
         }},
        {"wide pen circle",
         [](Canvas& c) {
             c.SetPenWidth(2);
             c.Ellipse(10, 10, 31, 31);
         }},
        {"filled kite",
         [](Canvas& c) {
             c.SetBrushColour(0x0000FF);
             c.Polygon({{40, 5}, {35, 30}, {40, 33}, {45, 30}, {40, 5}});
         }},
        {"arc", [](Canvas& c) { c.Arc(4, 4, 60, 60, 60, 32, 32, 4); }},
        {"partly off the surface", [](Canvas& c) { c.Ellipse(-10, 50, 10, 70); }},
        {"one pixel", [](Canvas& c) { c.SetPixel(63, 0, 0x000000); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Surface s;
        k.draw(s.canvas);
        // Measured from the image itself, apart from what the canvas says: each pixel that is no
        // longer white widens the box.
        QRect changed;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (pixelAt(s.image, x, y) != 0xFFFFFF)
                    changed |= QRect(x, y, 1, 1);
        ASSERT_FALSE(changed.isEmpty());
        // The two must be equal; a reported area that merely encloses the change would fail too.
        EXPECT_EQ(s.canvas.TakeTouched(), changed);
        EXPECT_TRUE(s.canvas.TakeTouched().isEmpty());
    }
}

TEST(Canvas, AClippedShapeIsTheWholeShapeCutToTheClip)
{
    const std::function<void(Canvas&)> shapes[] = {
        [](Canvas& c) {
            c.MoveTo(5, 40);
            c.LineTo(60, 12);
        },
        [](Canvas& c) {
            c.SetPenWidth(3);
            c.MoveTo(2, 2);
            c.LineTo(61, 50);
        },
        [](Canvas& c) {
            c.SetBrushColour(0x0000FF);
            c.Ellipse(10, 10, 50, 50);
        },
        [](Canvas& c) { c.Arc(4, 4, 60, 60, 60, 32, 32, 4); },
        [](Canvas& c) {
            c.SetBrushColour(0x00FF00);
            c.Polygon({{40, 2}, {20, 60}, {60, 40}, {40, 2}});
        },
        [](Canvas& c) { c.SetPixel(30, 30, 0x000000); },
    };
    // One clip in the middle, one strip along the top, and one wholly off the 64 by 64 surface,
    // where nothing may be drawn.
    const QRect clips[] = {QRect(20, 15, 25, 30), QRect(0, 0, 64, 10), QRect(70, 70, 5, 5)};
    for (std::size_t k = 0; k < std::size(shapes); ++k)
        for (const QRect& clip : clips) {
            SCOPED_TRACE(k);
            Surface whole, cut;
            shapes[k](whole.canvas);
            cut.canvas.SetClip(clip);
            shapes[k](cut.canvas);
            // Clipping must not shift or reshape anything: inside the clip each pixel equals the
            // one of the whole shape, and outside it the surface is still white.
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(pixelAt(cut.image, x, y), clip.contains(x, y) ? pixelAt(whole.image, x, y) : 0xFFFFFF)
                        << x << "," << y;
            // Without the clip the canvas draws everywhere again.
            cut.canvas.ClearClip();
            // The second drawing covers the clipped one exactly, so no trace of the first may
            // remain in the comparison.
            shapes[k](cut.canvas);
            EXPECT_EQ(cut.image, whole.image);
        }
}

TEST(Canvas, ColoursResolveWhenDrawn)
{
    // One pixel is enough, since colours are only resolved here and nothing is drawn.
    QImage image(1, 1, QImage::Format_RGB32);
    Canvas c(image);
    EXPECT_EQ(c.Resolve(0x0000FF), qRgb(255, 0, 0)); // red in the low byte
    // The low byte 0x56 becomes red, 0x34 green and 0x12 blue.
    EXPECT_EQ(c.Resolve(0x123456), qRgb(0x56, 0x34, 0x12));
    // System colour 0 (scroll bar) has no role in the desktop palette.
    EXPECT_EQ(c.Resolve(systemColourCode(0)), standardSystemColour(0));
    // Button face follows the desktop's palette.
    EXPECT_EQ(c.Resolve(systemColourCode(15)), QGuiApplication::palette().color(QPalette::Button).rgb());
    // Palette-index colours: the default palette, then a selected one.
    EXPECT_EQ(c.Resolve(paletteIndexColour(1)), qRgb(128, 0, 0));
    EXPECT_EQ(c.Resolve(paletteIndexColour(19)), qRgb(255, 255, 255));
    PaletteTable table{};
    // Without a selected palette index 200 is black, as the last check shows, so 1, 2, 3 can only
    // come from this table.
    table[200] = {1, 2, 3, 1};
    c.SelectPalette(&table);
    EXPECT_EQ(c.Resolve(paletteIndexColour(200)), qRgb(1, 2, 3));
    c.SelectPalette(nullptr);
    EXPECT_EQ(c.Resolve(paletteIndexColour(200)), qRgb(0, 0, 0));
}

TEST(Canvas, PixelReadsAndWritesClipToTheSurface)
{
    Surface s;
    s.canvas.SetPixel(3, 4, 0x0000FF);
    EXPECT_EQ(s.canvas.Pixel(3, 4), 0x0000FF);
    s.canvas.SetPixel(-1, 70, 0x0000FF); // ignored
    // A read outside the surface gives 0, which is also the value of black, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(s.canvas.Pixel(-1, 70), 0);
    s.canvas.SetPenWidth(2);
    s.canvas.Ellipse(-40, -40, 200, 200); // far outside: nothing breaks
}

TEST(Canvas, FontsAreSizedAt96DotsPerInch)
{
    // Points become pixels by 96 / 72, rounded to the nearest: 16 gives 21.33 and so 21, while 32
    // gives 42.67 and so 43, where cutting off would give 42.
    EXPECT_EQ(Canvas::PointsToPixels(16), 21);
    EXPECT_EQ(Canvas::PointsToPixels(10), 13);
    EXPECT_EQ(Canvas::PointsToPixels(7), 9);
    EXPECT_EQ(Canvas::PointsToPixels(32), 43);
}

TEST(Canvas, TextIsDrawnInsideItsCellFromTheTopLeftCorner)
{
    Surface s;
    s.canvas.SetFont(QStringLiteral("Times New Roman"), 16);
    s.canvas.SetFontColour(0x0000FF);
    const QString text = QStringLiteral("12");
    const int w = s.canvas.TextWidth(text);
    const int h = s.canvas.TextHeight(text);
    // The exact size depends on the font the system finds, so only lower bounds are checked; 21 is
    // the pixel size of 16 points.
    EXPECT_GT(w, 10);
    EXPECT_GE(h, 21);
    s.canvas.TextOut(10, 20, text);
    int drawn = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (pixelAt(s.image, x, y) == 0x0000FF) {
                ++drawn;
                // Text must stay in the cell that TextWidth and TextHeight measured, so that
                // callers can reserve room by those two.
                EXPECT_TRUE(QRect(10, 20, w, h).contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(drawn, 20);
    // No background: the white around the strokes stays white.
    EXPECT_EQ(pixelAt(s.image, 10, 20), 0xFFFFFF);
}

// A widget's font is drawn smoothed, with shades between brush and ink;
// the next SetFont brings back the two-colour text the painters rely on.
TEST(Canvas, WidgetFontTextIsSmoothedUntilTheNextSetFont)
{
    QFont widgetFont(QStringLiteral("DejaVu Sans"));
    widgetFont.setPointSize(8);
    // Draws the same text with the widget font, or with SetFont called after it, and counts the
    // pixels that are neither black nor white. The brush is white like the surface, so shades can
    // come only from the edges of the letters.
    const auto shadesOf = [&](bool widget) {
        Surface s;
        s.canvas.SetBrushColour(0xFFFFFF);
        s.canvas.SetFontColour(0x000000);
        s.canvas.SetWidgetFont(widgetFont);
        if (!widget)
            s.canvas.SetFont(QStringLiteral("DejaVu Sans"), 8);
        s.canvas.TextOutOpaque(2, 2, QStringLiteral("Dentiste 09h30"));
        int shades = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                shades += pixelAt(s.image, x, y) != 0x000000 && pixelAt(s.image, x, y) != 0xFFFFFF;
        return shades;
    };
    // Smoothing must show clearly in the first case, while in the second a single shaded pixel is
    // already a failure.
    EXPECT_GT(shadesOf(true), 20);
    EXPECT_EQ(shadesOf(false), 0);
}

TEST(Canvas, RectangleIsFilledThenOutlinedInsideItsExclusiveBox)
{
    for (const int width : {1, 2}) {
        SCOPED_TRACE(width);
        Surface s;
        s.canvas.SetPenWidth(width);
        s.canvas.SetBrushColour(0x00FF00);
        s.canvas.Rectangle(10, 20, 30, 28);
        // The outline runs on columns 10 and 29, rows 20 and 27; a pen of 2
        // adds the column and row after each.
        const int far = width == 1 ? 29 : 30;
        const int low = width == 1 ? 27 : 28;
        for (const int x : {10, 20, far}) {
            EXPECT_TRUE(s.inked(x, 20)) << x;
            EXPECT_TRUE(s.inked(x, low)) << x;
        }
        EXPECT_TRUE(s.inked(far, 24));
        EXPECT_FALSE(s.inked(far + 1, 24));
        // The wider pen grows to the right and downwards only: column 9 stays white at both
        // widths, while the right edge moves from 29 to 30.
        EXPECT_FALSE(s.inked(9, 24));
        EXPECT_EQ(pixelAt(s.image, 10 + width, 20 + width), 0x00FF00);
        EXPECT_EQ(pixelAt(s.image, 28, 26), 0x00FF00);
        EXPECT_EQ(pixelAt(s.image, 20, low + 1), 0xFFFFFF);
    }
}

TEST(Canvas, OpaqueTextFillsItsCellWithTheBrush)
{
    Surface s;
    s.canvas.SetBrushColour(0xFF0000);
    s.canvas.SetFontColour(0x000000);
    const QString text = QStringLiteral("09h30");
    const int w = s.canvas.TextWidth(text);
    const int h = s.canvas.TextHeight(text);
    s.canvas.TextOutOpaque(5, 7, text);
    int ink = 0, ground = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Colour c = pixelAt(s.image, x, y);
            const bool inside = QRect(5, 7, w, h).contains(x, y);
            // The brush must not spill beyond the measured cell, which starts exactly at the point
            // given to TextOutOpaque.
            if (!inside) {
                EXPECT_EQ(c, 0xFFFFFF) << x << "," << y;
            }
            ink += inside && c == 0x000000;
            ground += inside && c == 0xFF0000;
        }
    EXPECT_GT(ink, 20);
    // Without the fill there would be no blue pixel at all; with it the strokes cover less of the
    // cell than the ground does.
    EXPECT_GT(ground, ink);
}

// At a pixel ratio of 2 a drawing lands where the same drawing with every
// coordinate and pen doubled lands at ratio 1: finer steps, never 2x2 blocks.
TEST(Canvas, AtPixelRatioTwoDrawingsAreMadeAtTheImagesOwnPixels)
{
    struct Case {
        const char* name;
        int penWidth;
        std::function<void(Canvas&, int)> draw; // the drawing at a coordinate scale
    } cases[] = {
        {"circle", 1, [](Canvas& c, int k) { c.Ellipse(3 * k, 4 * k, 40 * k, 41 * k); }},
        {"wide circle", 2, [](Canvas& c, int k) { c.Ellipse(5 * k, 5 * k, 50 * k, 50 * k); }},
        {"full arc", 1, [](Canvas& c, int k) { c.Arc(2 * k, 2 * k, 60 * k, 60 * k, 0, 0, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 128 pixels at ratio 2 make 64 logical ones, so coordinates up to 60, doubled to 120 in
        // the other image, fit in both.
        QImage sharp(128, 128, QImage::Format_RGB32);
        sharp.fill(Qt::white);
        sharp.setDevicePixelRatio(2.0);
        QImage doubled(128, 128, QImage::Format_RGB32);
        doubled.fill(Qt::white);
        {
            // The canvases live only in this block, so both are gone before the ratio is changed
            // and the images are compared.
            Canvas a(sharp), b(doubled);
            for (Canvas* canvas : {&a, &b}) {
                canvas->SetPenColour(Ink);
                canvas->SetBrushClear();
            }
            a.SetPenWidth(c.penWidth);
            // The pen grows with the coordinates: a logical width of 2 has to come out 4 image
            // pixels wide in both drawings.
            b.SetPenWidth(2 * c.penWidth);
            c.draw(a, 1);
            c.draw(b, 2);
        }
        // With the ratio set back, both images have the same logical size again and only their
        // pixels can differ.
        sharp.setDevicePixelRatio(1.0);
        EXPECT_EQ(sharp, doubled);
    }
}

TEST(Canvas, AtPixelRatioTwoLinesKeepTheirPlaceAndWidthWithFinerSteps)
{
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(2.0);
    Canvas canvas(image);
    canvas.SetPenColour(Ink);
    canvas.MoveTo(2, 2);
    canvas.LineTo(50, 20);
    // The area comes back in image pixels and not in logical ones, so logical 2, 2 is expected as
    // 4, 4.
    const QRect touched = canvas.TakeTouched();
    // Logical (2, 2) to (50, 20), one logical pixel wide.
    EXPECT_EQ(touched.topLeft(), QPoint(4, 4));
    // Logical 50 and 20 double to 100 and 40, and the line is two image pixels thick; one pixel of
    // slack is left for how its end is rounded.
    EXPECT_NEAR(touched.right(), 100, 1);
    EXPECT_NEAR(touched.bottom(), 41, 1);
    // Steps of one image pixel: some 2x2 block the line crosses is not one colour.
    int mixedBlocks = 0;
    // The line ends near row 41, so the first 64 rows hold all of it. Drawn in logical pixels,
    // each 2 by 2 block would have a single colour and the count would stay 0.
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 128; x += 2) {
            const QRgb p = image.pixel(x, y);
            mixedBlocks += image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p;
        }
    EXPECT_GT(mixedBlocks, 10);
    // The logical middle of a pixel reads back what was drawn there.
    canvas.SetPixel(60, 60, 0x0000FF);
    EXPECT_EQ(canvas.Pixel(60, 60), 0x0000FFu);
    // The next logical pixel is still white, so SetPixel did not spill over to the right.
    EXPECT_EQ(canvas.Pixel(61, 60), 0xFFFFFFu);
}

} // namespace
} // namespace vexlo
