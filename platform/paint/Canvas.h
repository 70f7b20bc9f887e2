// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"
#include "platform/paint/PaletteTable.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <optional>
#include <vector>

namespace vexlo {

// The RGB value a colour is drawn in: plain RGB as it is, system colour codes
// from the desktop's scheme, palette-index codes through the palette (the
// default palette of twenty static colours when none is given).
QRgb ResolveColour(Colour colour, const PaletteTable* palette = nullptr);

// Drawing surface over a QImage with the pixel conventions of the classic
// desktop drawing interface the painters were written against:
// - Ellipse boxes have exclusive right and bottom edges; pens are centred on
//   the outline, so a width-2 pen reaches half a pixel further out and in;
// - LineTo does not set its end point and moves the current position there;
// - Arc runs counter-clockwise from the direction of its start point to the
//   direction of its end point; equal directions give the full ellipse;
// - Rectangle boxes too have exclusive right and bottom edges, and the pen
//   is laid along each edge line as LineTo lays it;
// - TextOut draws at the top-left corner of the text cell, no background;
//   TextOutOpaque first fills that cell with the brush colour;
// - fonts are sized in points at 96 dots per inch;
// - except that a font given by SetWidgetFont is taken as a widget has it,
//   sized as the widget sizes it and drawn antialiased with its own hinting
//   and kerning;
// - colours are resolved when drawn (plain RGB, system colour codes, and
//   palette-index codes through the selected palette);
// - StretchDraw blends neighbouring pixels, or, in the colour-on-colour
//   mode, keeps whole pixels and drops the rows and columns that do not fit;
//   either way the source's colours are drawn as stored, any alpha ignored.
// Nothing else is antialiased.
//
// Over an image with a device pixel ratio above 1 every coordinate, pen and
// font stays in logical pixels and is drawn at the image's own pixels: lines,
// ellipses and text get the finer steps, not bigger ones. TakeTouched then
// answers in the image's pixels.

class Canvas {
public:
    enum class StretchMode { Halftone, ColorOnColor };

    explicit Canvas(QImage& target);

    // The font family text is drawn in until SetFont names another.
    static QString InitialFontFace() { return QStringLiteral("MS Sans Serif"); }

    QImage& image() { return target_; }
    const QImage& image() const { return target_; }

    // Palette-index colours resolve through this table (the default palette
    // of twenty static colours when none is selected). The table must outlive
    // the canvas or be deselected.
    void SelectPalette(const PaletteTable* palette);

    void SetPenColour(Colour colour) { penColour_ = colour; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    void SetBrushColour(Colour colour)
    {
        brushColour_ = colour;
        brushClear_ = false;
    }
    void SetBrushClear() { brushClear_ = true; }
    void SetFont(const QString& face, int points);
    // Texts in this font exactly as given, drawn and measured the way the
    // widgets around draw their own texts (antialiased, default hinting and
    // kerning), for owner-drawn rows that stand beside ordinary widgets. The
    // next SetFont goes back to the classic unsmoothed text.
    void SetWidgetFont(const QFont& font);
    void SetFontColour(Colour colour) { fontColour_ = colour; }
    void SetStretchMode(StretchMode mode) { stretchMode_ = mode; }

    Colour PenColour() const { return penColour_; }
    int PenWidth() const { return penWidth_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd);
    void Polygon(const std::vector<QPoint>& points);
    // Filled with the brush (unless clear), then outlined with the pen.
    void Rectangle(int x1, int y1, int x2, int y2);

    void TextOut(int x, int y, const QString& text);
    void TextOutOpaque(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    // Pixel read as 0x00BBGGRR; outside the surface gives 0 (black).
    Colour Pixel(int x, int y) const;
    void SetPixel(int x, int y, Colour colour);

    // Copies the whole of source, scaled, into the rectangle.
    void StretchDraw(const QRect& target, const QImage& source);
    // Copies source unscaled with its top-left corner at (x, y).
    void Draw(int x, int y, const QImage& source);

    QRgb Resolve(Colour colour) const;

    // Lines, ellipses, arcs, polygons and pixels set only land inside this
    // rectangle of the image's pixels until ClearClip; pictures and text are
    // drawn whole.
    void SetClip(const QRect& pixels);
    void ClearClip();

    // The smallest rectangle holding every pixel set since the canvas was
    // made or since the last call, which starts a new count; empty when none.
    // In the image's pixels.
    QRect TakeTouched();

    // Pixel size of a font of the given points at 96 dots per inch.
    static int PointsToPixels(int points);

private:
    // Direct access to the pixels; taken again after Qt has drawn on them.
    void refreshBits();
    bool scaled() const { return scale_ != 1.0; }
    // A logical edge coordinate in the image's pixels.
    int toDevice(int v) const;
    // The pen's width in the image's pixels.
    int drawPenWidth() const;
    // The image pixel a pen of drawPenWidth is laid at to cover what a pen of
    // PenWidth laid at logical v covers, scaled.
    int penAt(int v) const;
    // Fills the image pixels of a logical rectangle [x1, x2) x [y1, y2).
    void fillLogical(int x1, int y1, int x2, int y2, QRgb rgb);
    QRgb* row(int y) { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
    const QRgb* row(int y) const { return reinterpret_cast<const QRgb*>(bits_ + y * stride_); }
    void plot(int x, int y, QRgb rgb);
    void span(int y, int xFrom, int xTo, QRgb rgb);
    void plotPenAt(int x, int y, QRgb rgb);
    void bresenham(int x0, int y0, int x1, int y1, QRgb rgb);
    void touch(int left, int top, int right, int bottom)
    {
        if (touchedRight_ < touchedLeft_) {
            touchedLeft_ = left;
            touchedTop_ = top;
            touchedRight_ = right;
            touchedBottom_ = bottom;
            return;
        }
        touchedLeft_ = left < touchedLeft_ ? left : touchedLeft_;
        touchedTop_ = top < touchedTop_ ? top : touchedTop_;
        touchedRight_ = right > touchedRight_ ? right : touchedRight_;
        touchedBottom_ = bottom > touchedBottom_ ? bottom : touchedBottom_;
    }
    // Text and pictures are drawn by Qt, whose pixels are not followed one by one.
    void touchAll() { touch(0, 0, width_ - 1, height_ - 1); }

    QImage& target_;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    qreal scale_ = 1.0;
    const PaletteTable* palette_;
    Colour penColour_ = 0;
    int penWidth_ = 1;
    Colour brushColour_ = 0xFFFFFF;
    bool brushClear_ = false;
    const QFont& font() const;
    QString fontFace_ = InitialFontFace();
    int fontPoints_ = 8;
    mutable std::optional<QFont> font_;
    bool smoothText_ = false;
    Colour fontColour_ = 0;
    QPoint position_{0, 0};
    StretchMode stretchMode_ = StretchMode::Halftone;
    // Where lines and shapes may land: the image, or the clip within it.
    int clipLeft_ = 0;
    int clipTop_ = 0;
    int clipRight_ = -1;
    int clipBottom_ = -1;
    std::optional<QRect> clip_;
    int touchedLeft_ = 0;
    int touchedTop_ = 0;
    int touchedRight_ = -1;
    int touchedBottom_ = -1;
};

} // namespace vexlo
