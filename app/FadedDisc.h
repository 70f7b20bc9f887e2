// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QRect>

class QImage;
class QPainter;

namespace vexlo {

// The frame as a window blended through its alpha shows it: cut to the disc
// by the soft edge's coverage, at the fade's opacity. One drawing serves the
// toolkit's repaint and the frame pushed past it, so both give the same
// pixels.

// Paints those bands of the frame onto what the painter draws on, which
// holds nothing yet there (transparent). The bands are in the painter's
// coordinates; ratio takes them to the frame's pixels.
void PaintFadedDisc(QPainter& painter, const QImage& frame, const QImage& coverage, qreal opacity,
                    const QList<QRect>& bands, qreal ratio);

// Composes those bands (in the frame's pixels) into target, premultiplied
// 32-bit pixels the frame's size at ratio 1, whatever it held there before.
void ComposeFadedDisc(QImage& target, const QImage& frame, const QImage& coverage, qreal opacity,
                      const QList<QRect>& pixelBands);

} // namespace vexlo
