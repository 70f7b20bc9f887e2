// SPDX-License-Identifier: MIT

#include "app/FadedDisc.h"

#include "platform/paint/PaintBands.h"

#include <QImage>
#include <QPainter>

namespace vexlo {

void PaintFadedDisc(QPainter& painter, const QImage& frame, const QImage& coverage, qreal opacity,
                    const QList<QRect>& bands, qreal ratio)
{
    painter.save();
    painter.setOpacity(opacity);
    for (const QRect& r : bands)
        painter.drawImage(QRectF(r), frame, BandPixels(r, ratio));
    painter.setOpacity(1.0);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    for (const QRect& r : bands)
        painter.drawImage(QRectF(r), coverage, BandPixels(r, ratio));
    painter.restore();
}

void ComposeFadedDisc(QImage& target, const QImage& frame, const QImage& coverage, qreal opacity,
                      const QList<QRect>& pixelBands)
{
    QPainter painter(&target);
    // As the toolkit starts each paint of a translucent window: the bands
    // emptied, since the fade blends the frame over what lies beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : pixelBands)
        painter.fillRect(r, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintFadedDisc(painter, frame, coverage, opacity, pixelBands, 1.0);
}

} // namespace vexlo
