// SPDX-License-Identifier: MIT

#include "support/ClockFixture.h"

#include "render/DialGeometry.h"
#include "render/FacePainter.h"
#include "render/FrameComposer.h"

#include <gtest/gtest.h>

#include <QDebug>

#include <cmath>

namespace vexlo {
namespace {

using namespace vexlo::testing;

const Colour Red = 0x0000FF;
const Colour Grey = 0x808080;

TEST(FaceDateText, IsTheShortDayNameAndDayWithACapital)
{
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(FaceDateText(QDate(2026, 12, 12), french), QStringLiteral(" Sam. 12 "));
    EXPECT_EQ(FaceDateText(QDate(2026, 12, 7), french), QStringLiteral(" Lun. 7 "));
    // A day name that already starts with a capital is left alone.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FaceDateText(QDate(2026, 12, 12), german), QStringLiteral(" Sa. 12 "));
}

TEST(FaceFonts, SizesFollowTheDiameter)
{
    struct Case {
        int size, numerals, date;
    } cases[] = {{180, 16, 10}, {120, 10, 7}, {360, 32, 20}, {125, 11, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumeralFontPoints(c.size), c.numerals) << c.size;
        EXPECT_EQ(DateFontPoints(c.size), c.date) << c.size;
    }
}

TEST(DateAnchor, PlacesTheTextBelowAboveOrRightOfTheCentre)
{
    const DialGeometryValues g = ComputeDialGeometry(180); // N = 61, q = 30
    EXPECT_EQ(DateAnchor(g, 1, 25, 8), QPoint(65, 120));
    EXPECT_EQ(DateAnchor(g, 2, 25, 8), QPoint(65, 52));
    EXPECT_EQ(DateAnchor(g, 3, 25, 8), QPoint(95, 82));
    // A text wider than N: (61 - 80) div 2 truncates to -9.
    EXPECT_EQ(DateAnchor(g, 3, 40, 8), QPoint(81, 82));
}

TEST(GradientFace, DialBandAndRingTakeTheirShades)
{
    const ClockState state = makeClock(180);
    const QImage& face = state.FaceBitmap;
    // Circle 4 takes the case ramp's last entry (step 0), circle 5 entry 95.
    EXPECT_EQ(pixelAt(face, 93, 90), paletteColour(state, 94));
    EXPECT_EQ(pixelAt(face, 94, 90), paletteColour(state, 95));
    // Ring pixel at radius 85 belongs to circle 86: entry 30 + (9 * 64) div 13.
    EXPECT_EQ(pixelAt(face, 175, 90), paletteColour(state, 74));
    // Graduation band between two graduations: system colour 0.
    EXPECT_EQ(pixelAt(face, 166, 86), drawn(systemColourCode(0)));
    // The inner edge of the case at radius 79, in COULEUR01.
    EXPECT_EQ(pixelAt(face, 90 + 79, 93), drawn(0x808080));
}

TEST(GradientFace, GraduationsCrossTheBandWithoutTheirEndPixel)
{
    const ClockState state = makeClock(180);
    const QImage& face = state.FaceBitmap;
    // Graduation 0, an hour mark, from (90, 11) to (90, 20).
    for (int y = 11; y < 20; ++y)
        EXPECT_EQ(pixelAt(face, 90, y), Red) << y;
    EXPECT_NE(pixelAt(face, 90, 20), Red);
    // Graduation 1, a minute mark, from (98, 11) to (97, 19).
    EXPECT_EQ(pixelAt(face, 98, 11), Grey);
    EXPECT_NE(pixelAt(face, 97, 19), Grey);
    // Graduation 15 points to 3 o'clock.
    EXPECT_EQ(pixelAt(face, 169, 90), Red);
}

// Centre of the pixels of a colour within a box.
QPointF centroid(const QImage& image, Colour colour, const QRect& box)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (pixelAt(image, x, y) == colour) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1000, -1000);
}

TEST(GradientFace, NumeralsSitOnTheirHours)
{
    ClockState state = makeClock(180);
    state.ClockSettings.COULEUR[11] = 0x00FF00; // numerals in a colour nothing else uses
    state.ClockSettings.DATE = 0;
    PrepareFaceBitmaps(state, false, false, QDate(2026, 12, 12));
    const int N = state.DialGeometry.NumeralRadius;
    for (int hour : {12, 3, 6, 9}) {
        const PointOffset p = AngleToPoint(state.AngleTables, HourKind, hour, 0, N);
        const QPoint centre(90 + p.dx, 90 + p.dy);
        const QPointF c = centroid(state.FaceBitmap, 0x00FF00, QRect(centre - QPoint(14, 14), QSize(29, 29)));
        // Drawn one pixel right of and below the cell centred on the point.
        EXPECT_NEAR(c.x(), centre.x() + 1, 3.0) << hour;
        EXPECT_NEAR(c.y(), centre.y() + 1, 3.0) << hour;
    }
}

QRect boundsOf(const QImage& image, Colour colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pixelAt(image, x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(GradientFace, DateIsDrawnWithItsHaloInEachPosition)
{
    const Colour dateColour = 0x00FF00;
    const Colour haloColour = 0xFF00FF;
    struct Case {
        int position;
        QRect area; // where the text must lie, for SIZE 180
    } cases[] = {
        {1, QRect(40, 119, 100, 20)},
        {2, QRect(40, 48, 100, 20)},
        {3, QRect(88, 78, 70, 24)},
    };
    for (const Case& c : cases) {
        ClockState state = makeClock(180);
        state.ClockSettings.COULEUR[13] = dateColour;
        state.ClockSettings.COULEUR[14] = haloColour;
        state.ClockSettings.DATE = c.position;
        PrepareFaceBitmaps(state, false, false, QDate(2026, 12, 12));
        const QImage& face = state.FaceBitmap;
        const int inside = countColour(face, dateColour, c.area);
        EXPECT_GT(inside, 20) << c.position;
        EXPECT_TRUE(c.area.contains(boundsOf(face, dateColour))) << c.position << " " << boundsOf(face, dateColour);
        EXPECT_GT(countColour(face, haloColour, c.area), inside) << c.position;
    }
    ClockState none = makeClock(180);
    none.ClockSettings.COULEUR[13] = dateColour;
    none.ClockSettings.COULEUR[14] = haloColour;
    none.ClockSettings.DATE = 0;
    PrepareFaceBitmaps(none, false, false, QDate(2026, 12, 12));
    EXPECT_EQ(countColour(none.FaceBitmap, dateColour, none.FaceBitmap.rect()), 0);
    EXPECT_EQ(countColour(none.FaceBitmap, haloColour, none.FaceBitmap.rect()), 0);
}

TEST(PictureFace, PictureFillsItsSquareAndTheRingSamplesIt)
{
    ClockState state = makeClock(180);
    usePictureFace(state);
    const QImage& face = state.FaceBitmap;
    EXPECT_TRUE(state.ClockSettings.BITMAP.endsWith(QStringLiteral("stripes.bmp")));
    // The picture square is (16, 16) to (163, 163); outside it the blank face.
    EXPECT_NE(pixelAt(face, 16, 16), pixelAt(face, 15, 15));
    EXPECT_EQ(pixelAt(face, 15, 15), 0xFFFFFF);
    EXPECT_EQ(pixelAt(face, 164, 164), 0xFFFFFF);
    EXPECT_NE(pixelAt(face, 163, 163), 0xFFFFFF);
    // Step 61 div 11 = 5: circle 86 (radius 85 on the right) samples (90, 110).
    EXPECT_EQ(pixelAt(face, 175, 90), pixelAt(state.FaceBackground, 90, 110));
    EXPECT_EQ(pixelAt(face, 90, 5), pixelAt(state.FaceBackground, 90, 110));
}

TEST(PictureFace, RepaintingEqualsTheFirstPaintingAndFollowsMidnight)
{
    ClockState state = makeClock(180);
    usePictureFace(state, QDate(2026, 12, 12));
    const QImage first = state.FaceBitmap.copy();
    RepaintFace(state, QDate(2026, 12, 12));
    RepaintFace(state, QDate(2026, 12, 12));
    EXPECT_EQ(state.FaceBitmap, first);

    // The frame of 00:00:00 repaints the face with the new date only.
    ComposeFrame(state, QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)));
    EXPECT_EQ(state.FaceBitmap, first);
    ComposeFrame(state, QDateTime(QDate(2026, 12, 13), QTime(0, 0, 0)));
    ClockState fresh = makeClock(180);
    usePictureFace(fresh, QDate(2026, 12, 13));
    EXPECT_EQ(state.FaceBitmap, fresh.FaceBitmap);
    EXPECT_NE(state.FaceBitmap, first);
}

TEST(GradientFace, PictureKindWithoutAPathPaintsTheGradientOverThePicture)
{
    ClockState state = makeClock(180);
    state.PictureBitmap = stripedPicture();
    state.ClockSettings.FOND = FaceKind::Picture;
    PrepareFaceBitmaps(state, true, true, QDate(2026, 12, 12));
    // The rings take the palette's shades although no palette is attached.
    EXPECT_FALSE(state.FacePaletteAttached);
    EXPECT_EQ(pixelAt(state.FaceBitmap, 175, 90), paletteColour(state, 74));
    EXPECT_EQ(pixelAt(state.FaceBitmap, 93, 90), paletteColour(state, 94));
}

TEST(FacePainting, EveryDiameterPaintsAClosedFace)
{
    for (int size : {120, 179, 180, 271, 360}) {
        const ClockState state = makeClock(size);
        const DialGeometryValues& g = state.DialGeometry;
        // The ring and dial leave no pixel of the blank face inside the case.
        for (int deg = 0; deg < 360; deg += 7) {
            const double a = deg * M_PI / 180.0;
            for (int r = 4; r < g.CaseRadius - 1; ++r) {
                const int x = g.CentreX + static_cast<int>(std::lround(r * std::cos(a)));
                const int y = g.CentreY - static_cast<int>(std::lround(r * std::sin(a)));
                ASSERT_NE(pixelAt(state.FaceBitmap, x, y), 0xFFFFFF) << "size " << size << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace vexlo
