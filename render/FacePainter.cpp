// SPDX-License-Identifier: MIT

#include "render/FacePainter.h"

#include "platform/paint/Canvas.h"
#include "render/ClockPalette.h"
#include "render/DialGeometry.h"
#include "render/ImageCopy.h"
#include "state/ClockState.h"

#include <QRect>

namespace vexlo {

namespace {

// Creates the face and frame bitmaps and paints the parts of the clock that do not move.
// PrepareFaceBitmaps must come first: it sizes the bitmaps, lays down the picture or plain white,
// keeps a copy of a picture background and then calls PaintFace. PaintFace works in layers, each
// covering part of the one before, from the dial and case up to the numerals, date and
// graduations. RepaintFace restores the unpainted background and runs the same layers again.
const QString NumeralFace = QStringLiteral("Times New Roman");

// The circle of radius r around the dial's centre: a box of odd side 2r + 1
// centred on the centre pixel.
void circle(Canvas& c, const DialGeometryValues& g, int r)
{
    c.Ellipse(g.CentreX - r, g.CentreY - r, g.CentreX + r + 1, g.CentreY + r + 1);
}

// Fills the dial with one ring per pixel of radius, each in its own ramp shade. The pen is two
// pixels wide, so neighbouring rings overlap and leave no gaps.
void paintDialDisc(Canvas& c, const DialGeometryValues& g)
{
    for (int r = 4; r <= g.DialRadius; ++r) {
        c.SetPenColour(paletteIndexColour(RampIndex(1, 4, g.DialRadius, r)));
        circle(c, g, r);
    }
}

void paintCaseRing(Canvas& c, const DialGeometryValues& g, bool pictureFace)
{
    const int R = g.CaseRadius;
    const int B = g.BandOuterRadius;
    const int span = R - B - 1;
    // A picture face takes its case colours from the column of pixels below the centre, spread by
    // this step. At size 200 the span is 12 and the step 68 / 12 = 5, so the innermost ring
    // samples 65 pixels down and the outermost the centre itself. Very small faces have a span of
    // 0, where dividing would fail.
    const int step = span > 0 ? g.NumeralRadius / span : 0;
    for (int r = B; r <= R; ++r) {
        if (pictureFace)
            c.SetPenColour(c.Pixel(g.CentreX, g.CentreY + (R - r) * step));
        else
            c.SetPenColour(paletteIndexColour(RampIndex(0, B, R, r)));
        circle(c, g, r);
    }
}

void paintEdges(Canvas& c, const DialGeometryValues& g, const ClockSettingsRecord& s)
{
    const int cx = g.CentreX, cy = g.CentreY, R = g.CaseRadius, B = g.BandOuterRadius;
    c.SetPenColour(s.COULEUR[2]);
    // This box has side 2R, one less than circle() would use.
    c.Ellipse(cx - R, cy - R, cx + R, cy + R);
    c.SetPenColour(s.COULEUR[1]);
    // The same box as circle() with radius B + 1, just outside the band filled next.
    c.Ellipse(cx - B - 1, cy - B - 1, cx + B + 2, cy + B + 2);
    c.SetPenColour(s.COULEUR[8]);
    for (int r = g.DialRadius; r <= B; ++r)
        circle(c, g, r);
}

void paintNumerals(Canvas& c, const ClockState& state)
{
    const DialGeometryValues& g = state.DialGeometry;
    const ClockSettingsRecord& s = state.ClockSettings;
    c.SetFont(NumeralFace, NumeralFontPoints(s.SIZE));
    // Each numeral is centred on its point by half its width and height. The COULEUR[12] copy goes
    // first, one pixel further right and down, so the COULEUR[11] copy covers most of it and
    // leaves a shadow.
    for (int n = 1; n <= 12; ++n) {
        const QString text = QString::number(n);
        const int w2 = c.TextWidth(text) / 2;
        const int h2 = c.TextHeight(text) / 2;
        const PointOffset p = AngleToPoint(state.AngleTables, HourKind, n, 0, g.NumeralRadius);
        c.SetFontColour(s.COULEUR[12]);
        c.TextOut(g.CentreX + p.dx - w2 + 2, g.CentreY + p.dy - h2 + 2, text);
        c.SetFontColour(s.COULEUR[11]);
        c.TextOut(g.CentreX + p.dx - w2 + 1, g.CentreY + p.dy - h2 + 1, text);
    }
}

void paintDate(Canvas& c, const ClockState& state, const QDate& today)
{
    const ClockSettingsRecord& s = state.ClockSettings;
    if (s.DATE < 1 || s.DATE > 3)
        return;
    const DialGeometryValues& g = state.DialGeometry;
    c.SetFont(NumeralFace, DateFontPoints(s.SIZE));
    const QString text = FaceDateText(today, state.Locale);
    const QPoint anchor = DateAnchor(g, s.DATE, c.TextWidth(text) / 2, c.TextHeight(text) / 2);
    const int x = anchor.x();
    const int y = anchor.y();
    c.SetFontColour(s.COULEUR[14]);
    // Nine copies shifted by up to one pixel each way make an outline; the final copy in
    // COULEUR[13] covers the middle.
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            c.TextOut(x + i, y + j, text);
    c.SetFontColour(s.COULEUR[13]);
    c.TextOut(x, y, text);
}

void paintGraduations(Canvas& c, const ClockState& state)
{
    const DialGeometryValues& g = state.DialGeometry;
    const ClockSettingsRecord& s = state.ClockSettings;
    c.SetPenWidth(1);
    for (int i = 0; i < 60; ++i) {
        // Marks start on the border circle drawn by paintEdges and run inwards across the band
        // into the dial. At size 200 they go from radius 88 to 79, or to 78 for every fifth one.
        const PointOffset outer = AngleToPoint(state.AngleTables, SecondKind, i, 0, g.BandOuterRadius + 1);
        const bool hourMark = i % 5 == 0;
        c.SetPenColour(hourMark ? s.COULEUR[9] : s.COULEUR[10]);
        const PointOffset inner = AngleToPoint(state.AngleTables, SecondKind, i, 0, g.DialRadius - (hourMark ? 4 : 3));
        c.MoveTo(g.CentreX + outer.dx, g.CentreY + outer.dy);
        c.LineTo(g.CentreX + inner.dx, g.CentreY + inner.dy);
    }
}

} // namespace

QStringList FaceFontFamilies()
{
    return {NumeralFace, Canvas::InitialFontFace()};
}

int NumeralFontPoints(int size)
{
    return size / 11;
}

int DateFontPoints(int size)
{
    // The floor of 7 points applies below size 126, where the division gives 6 or less.
    return size / 18 < 7 ? 7 : size / 18;
}

QPoint DateAnchor(const DialGeometryValues& g, int datePosition, int w2, int h2)
{
    // At size 200 q is 34. With w2 20 and h2 6, position 2 gives (80, 60), position 3 gives (114,
    // 94) and position 1 gives (80, 134). Position 3 centres the text between the dial's centre
    // and the numeral radius.
    const int q = g.NumeralRadius / 2;
    switch (datePosition) {
    case 2:
        return {g.CentreX - w2, g.CentreY - q - h2};
    case 3:
        return {g.CentreX + (g.NumeralRadius - 2 * w2) / 2, g.CentreY - h2};
    default:
        return {g.CentreX - w2, g.CentreY + q};
    }
}

QString FaceDateText(const QDate& date, const QLocale& locale)
{
    QString text = QLatin1Char(' ') + locale.toString(date, QStringLiteral("ddd d")) + QLatin1Char(' ');
    // Counted in code points rather than UTF-16 units, so the cut cannot split a surrogate pair.
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() > 20)
        text = QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), 20);
    // Index 1 is the first letter of the day name, as index 0 holds the leading space.
    if (text.size() >= 2 && text[1] >= QLatin1Char('a') && text[1] <= QLatin1Char('z'))
        text[1] = text[1].toUpper();
    return text;
}

void PaintFace(ClockState& state, const QDate& today)
{
    Canvas c(state.FaceBitmap);
    // A gradient face painted over a picture that has no palette of its own
    // still takes its shades from the clock's palette.
    c.SelectPalette(&state.ClockPalette);
    // An empty BITMAP is what marks a gradient face here, so it must be settled before this is
    // called.
    const bool pictureFace = !state.ClockSettings.BITMAP.isEmpty();
    // With a filling brush each larger ring would paint over the smaller ones inside it.
    c.SetBrushClear();
    c.SetPenWidth(2);
    if (!pictureFace)
        paintDialDisc(c, state.DialGeometry);
    paintCaseRing(c, state.DialGeometry, pictureFace);
    paintEdges(c, state.DialGeometry, state.ClockSettings);
    paintNumerals(c, state);
    paintDate(c, state, today);
    paintGraduations(c, state);
}

void PrepareFaceBitmaps(ClockState& state, bool pictureInUse, bool rebuildPalette, const QDate& today)
{
    const int size = state.ClockSettings.SIZE;
    const qreal ratio = state.PixelRatio > 0 ? state.PixelRatio : 1.0;
    // SIZE is in logical units and the bitmap in device pixels: 200 at ratio 1.5 makes 300.
    const int pixels = qRound(size * ratio);
    state.FaceBitmap = QImage(pixels, pixels, QImage::Format_RGB32);
    state.FaceBitmap.setDevicePixelRatio(ratio);
    state.FaceBitmap.fill(Qt::white);
    state.FrameBitmap = QImage(pixels, pixels, QImage::Format_RGB32);
    state.FrameBitmap.setDevicePixelRatio(ratio);
    state.FrameBitmap.fill(Qt::white);

    if (pictureInUse) {
        // The picture fills a square as wide as the dial, centred on the face: at size 200 the
        // side is 164 and the margin 18.
        const int side = 2 * state.DialGeometry.DialRadius;
        const int s = (size - side) / 2;
        Canvas(state.FaceBitmap).StretchDraw(QRect(s, s, side, side), state.PictureBitmap);
        state.FacePaletteAttached = false;
    } else {
        if (rebuildPalette)
            BuildClockPalette(state.ClockSettings.COULEUR, state.ClockPalette);
        state.FacePaletteAttached = true;
        // Cleared before PaintFace, which would otherwise take this for a picture face.
        state.ClockSettings.BITMAP.clear();
    }
    // A gradient face starts from plain white, which needs no copy kept.
    state.FaceBackground = pictureInUse ? state.FaceBitmap.copy() : QImage();
    // Painting comes after the background is copied, so the copy holds no numerals or date.
    PaintFace(state, today);
}

void RepaintFace(ClockState& state, const QDate& today)
{
    // A null background means a gradient face. Starting afresh matters because a new date painted
    // over the old one would leave both visible.
    if (state.FaceBackground.isNull())
        state.FaceBitmap.fill(Qt::white);
    else
        CopyPixels(state.FaceBackground, state.FaceBitmap);
    PaintFace(state, today);
}

} // namespace vexlo
