// SPDX-License-Identifier: MIT

#pragma once

#include <QPointF>
#include <QString>

class QPainter;

namespace vexlo {

// Draws text in the painter's font and pen, unsmoothed, with its baseline
// starting at the given point, as QPainter::drawText draws it, except that no
// glyph is lost in its neighbours.
//
// The layout places glyphs at fractions of a pixel, but an unsmoothed glyph is
// rasterised at a whole pixel and drawn at the whole pixel left of its place:
// each glyph moves left by its own fraction, up to nearly a pixel. A glyph as
// small as a full stop in a small font, moved further than the glyph before
// it, then falls on that glyph's pixels or against them, and reads as part of
// it. Such a glyph, and only such a glyph, is drawn at the nearest whole pixel
// (one or two to the right or left) where it stands apart; a text with none is
// drawn exactly as drawText draws it.
void DrawUnsmoothedText(QPainter& painter, const QPointF& baseline, const QString& text);

} // namespace vexlo
