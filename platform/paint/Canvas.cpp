// SPDX-License-Identifier: MIT

#include "platform/paint/Canvas.h"

#include "platform/paint/EllipseRaster.h"
#include "platform/paint/OpaqueImage.h"
#include "platform/paint/SystemColours.h"
#include "platform/paint/UnsmoothedText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vexlo {

// Draws lines, shapes, text and pictures onto a borrowed image, which must outlive the canvas.
// Lines and shapes turn logical coordinates into image pixels and end in plot or span, which cut
// to the clip, force opaque alpha and widen the touched rectangle. Text and pictures go through
// QPainter, after which the pixel pointer is fetched again and the whole image counts as touched.
// Colours are stored as given and resolved at drawing time, so a newly selected palette affects
// later drawing only.
Canvas::Canvas(QImage& target) : target_(target), palette_(&defaultPalette())
{
    refreshBits();
}

void Canvas::refreshBits()
{
    // Rows are addressed as 32-bit QRgb values, so other formats are converted first. target_ is a
    // reference: the caller's own image changes format.
    if (target_.format() != QImage::Format_RGB32 && target_.format() != QImage::Format_ARGB32 && !target_.isNull())
        target_ = target_.convertToFormat(QImage::Format_RGB32);
    // bits() detaches an image whose data is shared, so the pointer can differ from the one held
    // before.
    bits_ = target_.bits();
    stride_ = target_.bytesPerLine();
    width_ = target_.width();
    height_ = target_.height();
    scale_ = target_.isNull() ? 1.0 : target_.devicePixelRatio();
    // A clip that misses the image gives an empty rectangle, its right edge below its left, and
    // plot and span then reject everything.
    const QRect bounds = clip_ ? *clip_ & target_.rect() : target_.rect();
    clipLeft_ = bounds.left();
    clipTop_ = bounds.top();
    clipRight_ = bounds.right();
    clipBottom_ = bounds.bottom();
}

void Canvas::SetClip(const QRect& pixels)
{
    clip_ = pixels;
    refreshBits();
}

void Canvas::ClearClip()
{
    clip_.reset();
    refreshBits();
}

int Canvas::toDevice(int v) const
{
    return scaled() ? qRound(v * scale_) : v;
}

int Canvas::drawPenWidth() const
{
    return scaled() ? std::max(1, qRound(penWidth_ * scale_)) : penWidth_;
}

int Canvas::penAt(int v) const
{
    if (!scaled())
        return v;
    const int before = (penWidth_ - 1) / 2;
    // At scale 2 a pen of 3 laid at 10 covers logical 9 to 11. Here that is toDevice(9) + (6 - 1)
    // / 2 = 20, and a pen of 6 laid at 20 covers 18 to 23, the same area.
    return toDevice(v - before) + (drawPenWidth() - 1) / 2;
}

void Canvas::fillLogical(int x1, int y1, int x2, int y2, QRgb rgb)
{
    // Both edges are rounded the same way, so neighbouring rectangles meet without gap or overlap.
    // At scale 1.5, [1, 2) fills pixel 2 and [2, 3) fills pixels 3 and 4.
    const int right = toDevice(x2) - 1;
    for (int y = toDevice(y1); y < toDevice(y2); ++y)
        span(y, toDevice(x1), right, rgb);
}

void Canvas::SelectPalette(const PaletteTable* palette)
{
    palette_ = palette ? palette : &defaultPalette();
}

int Canvas::PointsToPixels(int points)
{
    // MulDiv(points, 96, 72), rounded half away from zero.
    const long long n = static_cast<long long>(points) * 96;
    // Division truncates towards zero, so half the divisor is added with the sign of n: 8 points
    // give (768 + 36) / 72 = 11.
    return static_cast<int>((n + (n >= 0 ? 36 : -36)) / 72);
}

void Canvas::SetFont(const QString& face, int points)
{
    fontFace_ = face;
    fontPoints_ = points;
    // Dropping the cached font makes font() build one from the new face and size at the next use.
    font_.reset();
    smoothText_ = false;
}

void Canvas::SetWidgetFont(const QFont& font)
{
    font_ = font;
    smoothText_ = true;
}

const QFont& Canvas::font() const
{
    // Made when text is first drawn or measured: a canvas drawing only lines
    // and shapes, as each frame's does, never looks a font up.
    if (!font_) {
        font_.emplace(fontFace_);
        font_->setPixelSize(std::max(1, PointsToPixels(fontPoints_)));
        font_->setStyleStrategy(QFont::NoAntialias);
        font_->setKerning(false);
    }
    return *font_;
}

QRgb ResolveColour(Colour colour, const PaletteTable* palette)
{
    switch (highByte(colour)) {
    case 0x00:
    case 0x02:
        return rgbToQRgb(colour);
    case 0x01: {
        const PaletteTable& table = palette ? *palette : defaultPalette();
        const int index = colour & 0xFFFF;
        // An index of 256 or more falls back to entry 0 instead of reading past the table.
        const PaletteEntry& e = table[static_cast<std::size_t>(index < 256 ? index : 0)];
        return qRgb(e.red, e.green, e.blue);
    }
    case 0xFF:
        return systemColour(colour & 0xFF);
    default:
        return rgbToQRgb(colour & 0x00FFFFFF);
    }
}

QRgb Canvas::Resolve(Colour colour) const
{
    return ResolveColour(colour, palette_);
}

void Canvas::plot(int x, int y, QRgb rgb)
{
    if (x < clipLeft_ || y < clipTop_ || x > clipRight_ || y > clipBottom_)
        return;
    row(y)[x] = rgb | 0xFF000000u;
    touch(x, y, x, y);
}

void Canvas::span(int y, int xFrom, int xTo, QRgb rgb)
{
    if (y < clipTop_ || y > clipBottom_)
        return;
    // Clamping comes before touch, so the touched rectangle grows only by pixels really set.
    xFrom = std::max(xFrom, clipLeft_);
    xTo = std::min(xTo, clipRight_);
    if (xFrom > xTo)
        return;
    QRgb* line = row(y);
    std::fill(line + xFrom, line + xTo + 1, rgb | 0xFF000000u);
    touch(xFrom, y, xTo, y);
}

QRect Canvas::TakeTouched()
{
    const QRect touched(QPoint(touchedLeft_, touchedTop_), QPoint(touchedRight_, touchedBottom_));
    // A right edge below the left one marks an empty count. touch() tests for it and takes the
    // next pixel's bounds as they are, instead of stretching them to the corner at 0, 0.
    touchedLeft_ = touchedTop_ = 0;
    touchedRight_ = touchedBottom_ = -1;
    return touched.isValid() ? touched : QRect();
}

void Canvas::plotPenAt(int x, int y, QRgb rgb)
{
    const int width = drawPenWidth();
    if (width <= 1) {
        plot(x, y, rgb);
        return;
    }
    // An even pen has its extra pixel to the right and below: width 2 at x covers x and x + 1,
    // width 3 covers x - 1 to x + 1.
    const int before = (width - 1) / 2;
    for (int j = 0; j < width; ++j)
        span(y - before + j, x - before, x - before + width - 1, rgb);
}

void Canvas::bresenham(int x0, int y0, int x1, int y1, QRgb rgb)
{
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    const int steps = std::max(dx, dy);
    int x = x0;
    int y = y0;
    int err = 0;
    for (int i = 0; i < steps; ++i) { // the end point itself is not set
        plotPenAt(x, y, rgb);
        // The longer axis advances at each step, the other once err passes half a pixel; an exact
        // half stays. From (0, 0) to (4, 2) this sets (0, 0), (1, 0), (2, 1) and (3, 1).
        if (dx >= dy) {
            x += sx;
            err += 2 * dy;
            if (err > dx) {
                y += sy;
                err -= 2 * dx;
            }
        } else {
            y += sy;
            err += 2 * dx;
            if (err > dy) {
                x += sx;
                err -= 2 * dy;
            }
        }
    }
}

void Canvas::MoveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y)
{
    bresenham(penAt(position_.x()), penAt(position_.y()), penAt(x), penAt(y), Resolve(penColour_));
    // The logical point is kept, not its rounded image pixel, so rounding does not build up along
    // a chain of lines.
    position_ = QPoint(x, y);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const QRgb pen = Resolve(penColour_);
    const QRgb brush = Resolve(brushColour_);
    const EllipseShape e = EllipseShape::fromBox(toDevice(x1), toDevice(y1), toDevice(x2), toDevice(y2));
    forEachOutlineRow(e, drawPenWidth(), [&](const OutlineRow& r) {
        // An empty inner run means the row lies wholly within the pen's band, with no room for the
        // brush.
        if (r.innerFirst > r.innerLast) {
            span(r.y, r.outerFirst, r.outerLast, pen);
            return;
        }
        span(r.y, r.outerFirst, r.innerFirst - 1, pen);
        span(r.y, r.innerLast + 1, r.outerLast, pen);
        if (!brushClear_)
            span(r.y, r.innerFirst, r.innerLast, brush);
    });
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd)
{
    const EllipseShape e = EllipseShape::fromBox(toDevice(x1), toDevice(y1), toDevice(x2), toDevice(y2));
    // Doubled image coordinates of a logical pixel's centre.
    auto doubled = [this](int v) -> std::int64_t {
        // A logical pixel's centre lies at (v + 0.5) * scale - 0.5, and doubling keeps halves
        // whole. At scale 2, v = 3 gives 13, that is 6.5, midway between image pixels 6 and 7.
        return scaled() ? qRound64(2 * v * scale_ + scale_ - 1) : 2 * std::int64_t(v);
    };
    const std::int64_t sX = doubled(xStart) - e.cx2, sY = doubled(yStart) - e.cy2;
    const std::int64_t eX = doubled(xEnd) - e.cx2, eY = doubled(yEnd) - e.cy2;
    // Zero cross product and positive dot product mean equal directions. This is tested in whole
    // numbers because the sweep alone would come out as nothing where the full ellipse is due.
    const bool sameDirection = sX * eY - sY * eX == 0 && sX * eX + sY * eY > 0;
    const double from = directionMeasure(sX, sY);
    const double sweep = ccwDelta(from, directionMeasure(eX, eY));
    const QRgb pen = Resolve(penColour_);
    // Sets the pixels of a run of the band that lie within the sweep.
    auto plotWithinSweep = [&](int y, int xFrom, int xTo) {
        const std::int64_t Y = 2 * std::int64_t(y) - e.cy2;
        for (int x = xFrom; x <= xTo; ++x)
            if (sameDirection || ccwDelta(from, directionMeasure(2 * std::int64_t(x) - e.cx2, Y)) <= sweep)
                plot(x, y, pen);
    };
    forEachOutlineRow(e, drawPenWidth(), [&](const OutlineRow& r) {
        if (r.innerFirst > r.innerLast) {
            plotWithinSweep(r.y, r.outerFirst, r.outerLast);
            return;
        }
        plotWithinSweep(r.y, r.outerFirst, r.innerFirst - 1);
        plotWithinSweep(r.y, r.innerLast + 1, r.outerLast);
    });
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    if (scaled()) {
        // Upright edges: the logical rectangle at the image's pixels is as sharp.
        if (!brushClear_)
            fillLogical(x1, y1, x2, y2, Resolve(brushColour_));
        const QRgb pen = Resolve(penColour_);
        const int before = (penWidth_ - 1) / 2;
        // Each block is the square of logical pixels the pen covers at one point. Its edges go
        // through the same rounding as the fill, so the border stays aligned with it at fractional
        // scales.
        auto block = [&](int x, int y) {
            fillLogical(x - before, y - before, x - before + penWidth_, y - before + penWidth_, pen);
        };
        for (int x = x1; x < x2; ++x) {
            block(x, y1);
            block(x, y2 - 1);
        }
        for (int y = y1; y < y2; ++y) {
            block(x1, y);
            block(x2 - 1, y);
        }
        return;
    }
    if (!brushClear_) {
        const QRgb brush = Resolve(brushColour_);
        for (int y = y1; y < y2; ++y)
            span(y, x1, x2 - 1, brush);
    }
    const QRgb pen = Resolve(penColour_);
    const int right = x2 - 1, bottom = y2 - 1;
    // Both ends are included, unlike in LineTo, so the corners are closed.
    for (int x = x1; x <= right; ++x) {
        plotPenAt(x, y1, pen);
        plotPenAt(x, bottom, pen);
    }
    for (int y = y1; y <= bottom; ++y) {
        plotPenAt(x1, y, pen);
        plotPenAt(right, y, pen);
    }
}

void Canvas::Polygon(const std::vector<QPoint>& logicalPoints)
{
    if (logicalPoints.empty())
        return;
    std::vector<QPoint> scaledPoints;
    // Fill and outline share these converted points, so they stay aligned.
    if (scaled())
        for (const QPoint& p : logicalPoints)
            scaledPoints.emplace_back(penAt(p.x()), penAt(p.y()));
    const std::vector<QPoint>& points = scaled() ? scaledPoints : logicalPoints;
    if (!brushClear_) {
        // Alternate (even-odd) fill, sampling pixel positions; left edges
        // inclusive, right edges exclusive.
        int top = points.front().y(), bottom = top;
        for (const QPoint& p : points) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        const QRgb brush = Resolve(brushColour_);
        std::vector<double> crossings;
        // Rows outside the clip would be cut away whole.
        for (int y = std::max(top, clipTop_); y <= std::min(bottom, clipBottom_); ++y) {
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const QPoint& a = points[i];
                const QPoint& b = points[(i + 1) % points.size()];
                if (a.y() == b.y())
                    continue;
                const QPoint& lo = a.y() < b.y() ? a : b;
                const QPoint& hi = a.y() < b.y() ? b : a;
                // The lower end of an edge is left out, so a vertex where one edge ends and the
                // next goes on downwards counts once. Crossings thus come in pairs. Horizontal
                // edges, skipped above, add none.
                if (y < lo.y() || y >= hi.y())
                    continue;
                crossings.push_back(lo.x() + double(y - lo.y()) * (hi.x() - lo.x()) / (hi.y() - lo.y()));
            }
            // A handful of edges: insertion sort beats the general one.
            for (std::size_t i = 1; i < crossings.size(); ++i)
                for (std::size_t j = i; j > 0 && crossings[j] < crossings[j - 1]; --j)
                    std::swap(crossings[j], crossings[j - 1]);
            // Crossings at 2.5 and 6 fill pixels 3 to 5: the left one is rounded up, and the pixel
            // at the right one is excluded.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                span(y, static_cast<int>(std::ceil(crossings[i])), static_cast<int>(std::ceil(crossings[i + 1])) - 1,
                     brush);
        }
    }
    const QRgb pen = Resolve(penColour_);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % points.size()];
        // Each edge omits its end point, which the next edge sets as its start; the modulo above
        // closes the outline.
        bresenham(a.x(), a.y(), b.x(), b.y(), pen);
    }
    // A single point is joined to itself by a line of no steps, which sets nothing, so it is drawn
    // here.
    if (points.size() == 1) {
        if (scaled())
            plotPenAt(points.front().x(), points.front().y(), pen);
        else
            plot(points.front().x(), points.front().y(), pen);
    }
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    QPainter painter(&target_);
    painter.setRenderHint(QPainter::TextAntialiasing, smoothText_);
    painter.setFont(font());
    painter.setPen(QColor::fromRgb(Resolve(fontColour_)));
    const QFontMetrics metrics(font());
    // drawText places text by its baseline, so the ascent is added to make y the top of the cell.
    const QPointF baseline(x, y + metrics.ascent());
    if (smoothText_)
        painter.drawText(baseline, text);
    else
        DrawUnsmoothedText(painter, baseline, text);
    // The painter must let go of the image before refreshBits may convert it or take its pixels
    // again.
    painter.end();
    refreshBits();
    touchAll();
}

void Canvas::TextOutOpaque(int x, int y, const QString& text)
{
    fillLogical(x, y, x + TextWidth(text), y + TextHeight(text), Resolve(brushColour_));
    TextOut(x, y, text);
}

int Canvas::TextWidth(const QString& text) const
{
    return QFontMetrics(font()).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString&) const
{
    return QFontMetrics(font()).height();
}

Colour Canvas::Pixel(int x, int y) const
{
    if (scaled()) {
        // The logical pixel's middle.
        x = qRound((x + 0.5) * scale_ - 0.5);
        y = qRound((y + 0.5) * scale_ - 0.5);
    }
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return qrgbToColour(row(y)[x]);
}

void Canvas::SetPixel(int x, int y, Colour colour)
{
    if (scaled()) {
        // One logical pixel covers a block of the image, 2 by 2 at scale 2, so a single plot would
        // leave gaps.
        fillLogical(x, y, x + 1, y + 1, Resolve(colour));
        return;
    }
    plot(x, y, Resolve(colour));
}

void Canvas::StretchDraw(const QRect& target, const QImage& source)
{
    if (source.isNull() || target.isEmpty())
        return;
    QPainter painter(&target_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, stretchMode_ == StretchMode::Halftone);
    painter.drawImage(target, WithoutAlpha(source));
    painter.end();
    refreshBits();
    touchAll();
}

void Canvas::Draw(int x, int y, const QImage& source)
{
    if (source.isNull())
        return;
    QPainter painter(&target_);
    // Unlike in StretchDraw, the source keeps its alpha here, so transparent parts let the canvas
    // show through.
    painter.drawImage(x, y, source);
    painter.end();
    refreshBits();
    touchAll();
}

} // namespace vexlo
