// SPDX-License-Identifier: MIT

#include "platform/paint/PaintBands.h"

#include <algorithm>

namespace vexlo {

// Cuts an area into bands at whole pixel ratios and scales a band to its place in the image.
QList<QRect> PaintBands(const QRegion& area, qreal ratio)
{
    constexpr int DeviceRowsPerBand = 64;
    const int whole = qRound(ratio);
    if (whole < 1 || !qFuzzyCompare(ratio, qreal(whole)))
        return {area.begin(), area.end()};
    // At ratio 2 a band has 32 logical rows, so a 100-row rectangle gives 32, 32, 32 and 4.
    const int rows = std::max(1, DeviceRowsPerBand / whole);
    QList<QRect> bands;
    for (const QRect& r : area)
        for (int top = r.top(); top <= r.bottom(); top += rows)
            bands.append(QRect(r.left(), top, r.width(), std::min(rows, r.bottom() - top + 1)));
    return bands;
}

QRectF BandPixels(const QRect& band, qreal ratio)
{
    return QRectF(band.x() * ratio, band.y() * ratio, band.width() * ratio, band.height() * ratio);
}

} // namespace vexlo
