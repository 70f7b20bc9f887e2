// SPDX-License-Identifier: MIT

#include "platform/paint/UnsmoothedText.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace vexlo {

namespace {

// The text as the layout places it: glyph runs whose positions are relative
// to the start of the baseline.
struct LaidOutText {
    QList<QGlyphRun> runs;
    QRectF box;
};

LaidOutText layOut(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    LaidOutText laid;
    if (!line.isValid())
        return laid;
    const QPointF origin(line.x(), line.y() + line.ascent());
    laid.box = QRectF(0, -line.ascent(), line.naturalTextWidth(), line.ascent() + line.descent());
    laid.runs = layout.glyphRuns();
    for (QGlyphRun& run : laid.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p -= origin;
        run.setPositions(positions);
    }
    return laid;
}

QGlyphRun oneGlyph(const QGlyphRun& run, qsizetype i)
{
    QGlyphRun glyph;
    glyph.setRawFont(run.rawFont());
    glyph.setGlyphIndexes({run.glyphIndexes().at(i)});
    glyph.setPositions({run.positions().at(i)});
    return glyph;
}

// How many of the text's glyphs set each device pixel around the text, and
// which pixels one glyph sets, drawn alone as the painter would draw it.
class InkMap {
public:
    InkMap(const QTransform& device, const QRectF& logicalArea)
        : device_(device),
          area_(device.mapRect(logicalArea).toAlignedRect().adjusted(-1, -1, 1, 1)),
          count_(std::size_t(area_.width()) * std::size_t(area_.height()), 0)
    {
    }

    std::vector<int> pixelsOf(const QGlyphRun& glyph, const QPointF& at) const
    {
        QImage scratch(area_.size(), QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setTransform(device_ * QTransform::fromTranslate(-area_.left(), -area_.top()));
        painter.setPen(Qt::black);
        painter.drawGlyphRun(at, glyph);
        painter.end();
        std::vector<int> pixels;
        // The outermost ring stays clear, so that every pixel has its eight
        // neighbours in the map.
        for (int y = 1; y + 1 < scratch.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 1; x + 1 < scratch.width(); ++x)
                if (qAlpha(line[x]) != 0)
                    pixels.push_back(y * area_.width() + x);
        }
        return pixels;
    }

    void add(const std::vector<int>& pixels, int by)
    {
        for (int p : pixels)
            count_[std::size_t(p)] = static_cast<unsigned char>(count_[std::size_t(p)] + by);
    }

    // Whether some of the pixels stand apart from every pixel counted, not on
    // one nor beside one: pixels a reader sees as this glyph's own.
    bool standsApart(const std::vector<int>& pixels) const
    {
        const int w = area_.width();
        for (int p : pixels) {
            bool apart = true;
            for (int dy = -1; dy <= 1 && apart; ++dy)
                for (int dx = -1; dx <= 1 && apart; ++dx)
                    apart = count_[std::size_t(p + dy * w + dx)] == 0;
            if (apart)
                return true;
        }
        return false;
    }

private:
    QTransform device_;
    QRect area_;
    std::vector<unsigned char> count_;
};

// How far each glyph, in the order of the runs, moves to the nearest whole
// pixel where it has pixels apart from the other glyphs' when it has none
// where the layout put it; no moves at all when every glyph stands apart.
std::vector<qreal> separateLostGlyphs(const LaidOutText& laid, const QPointF& baseline, const QTransform& device)
{
    qsizetype glyphCount = 0;
    for (const QGlyphRun& run : laid.runs)
        glyphCount += run.glyphIndexes().size();
    std::vector<qreal> moves;
    if (glyphCount < 2)
        return moves;
    // Room for glyphs that overhang the text's box, and for a move.
    const qreal margin = laid.box.height() + 4;
    InkMap ink(device, laid.box.translated(baseline).adjusted(-margin, -margin, margin, margin));
    std::vector<std::vector<std::vector<int>>> pixels;
    for (const QGlyphRun& run : laid.runs) {
        pixels.emplace_back();
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i) {
            pixels.back().push_back(ink.pixelsOf(oneGlyph(run, i), baseline));
            ink.add(pixels.back().back(), 1);
        }
    }

    // One device pixel, in the painter's units.
    const qreal step = 1.0 / std::max<qreal>(1e-6, std::abs(device.m11()));
    bool moved = false;
    for (std::size_t r = 0; r < pixels.size(); ++r) {
        const QGlyphRun& run = laid.runs[qsizetype(r)];
        for (std::size_t i = 0; i < pixels[r].size(); ++i) {
            moves.push_back(0);
            const std::vector<int>& own = pixels[r][i];
            ink.add(own, -1);
            if (own.empty() || ink.standsApart(own)) {
                ink.add(own, 1);
                continue;
            }
            const QGlyphRun glyph = oneGlyph(run, qsizetype(i));
            std::vector<int> placed = own;
            for (const int pixelsAway : {1, -1, 2, -2}) {
                std::vector<int> there = ink.pixelsOf(glyph, baseline + QPointF(pixelsAway * step, 0));
                if (!ink.standsApart(there))
                    continue;
                moves.back() = pixelsAway * step;
                placed = std::move(there);
                moved = true;
                break;
            }
            ink.add(placed, 1);
        }
    }
    if (!moved)
        moves.clear();
    return moves;
}

void moveGlyphs(LaidOutText& laid, const std::vector<qreal>& moves)
{
    std::size_t next = 0;
    for (QGlyphRun& run : laid.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.rx() += next < moves.size() ? moves[next++] : 0;
        run.setPositions(positions);
    }
}

// Where a text lands on the device pixels, up to a move by whole pixels:
// what decides which of its glyphs are lost.
struct Landing {
    QString fontKey;
    QString text;
    std::array<qreal, 6> scaleAndFraction;

    bool operator==(const Landing& other) const
    {
        return fontKey == other.fontKey && text == other.text && scaleAndFraction == other.scaleAndFraction;
    }
};

size_t qHash(const Landing& landing, size_t seed = 0)
{
    return qHashMulti(seed, landing.fontKey, landing.text, landing.scaleAndFraction[0], landing.scaleAndFraction[4],
                      landing.scaleAndFraction[5]);
}

Landing landingOf(const QFont& font, const QString& text, const QPointF& baseline, const QTransform& device)
{
    const QPointF at = device.map(baseline);
    return {font.key(),
            text,
            {device.m11(), device.m12(), device.m21(), device.m22(), at.x() - std::floor(at.x()),
             at.y() - std::floor(at.y())}};
}

} // namespace

void DrawUnsmoothedText(QPainter& painter, const QPointF& baseline, const QString& text)
{
    // The date is drawn ten times over for its halo, the numerals twice: each
    // landing is worked out once.
    thread_local QHash<Landing, std::vector<qreal>> separated;
    const QTransform device = painter.deviceTransform();
    const Landing landing = landingOf(painter.font(), text, baseline, device);
    auto known = separated.constFind(landing);
    std::optional<LaidOutText> laid;
    if (known == separated.constEnd()) {
        if (separated.size() > 256)
            separated.clear();
        laid = layOut(painter.font(), text);
        known = separated.insert(landing, separateLostGlyphs(*laid, baseline, device));
    }
    if (known->empty()) {
        painter.drawText(baseline, text);
        return;
    }
    if (!laid)
        laid = layOut(painter.font(), text);
    moveGlyphs(*laid, *known);
    for (const QGlyphRun& run : laid->runs)
        painter.drawGlyphRun(baseline, run);
}

} // namespace vexlo
