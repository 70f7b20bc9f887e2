// SPDX-License-Identifier: MIT

#include "platform/paint/DiscRegions.h"

#include "platform/paint/EllipseRaster.h"

#include <algorithm>
#include <vector>

namespace vexlo {

namespace {

// What an ellipse drawn with a pen of that width covers, its outline and all
// inside it, one band per row.
QRegion coveredByEllipse(const EllipseShape& shape, int penWidth)
{
    std::vector<QRect> rows;
    forEachOutlineRow(shape, penWidth, [&](const OutlineRow& r) {
        rows.emplace_back(QPoint(r.outerFirst, r.y), QPoint(r.outerLast, r.y));
    });
    QRegion region;
    // One band per row, top to bottom: the order setRects asks for.
    region.setRects(rows.data(), static_cast<int>(rows.size()));
    return region;
}

} // namespace

QRegion EllipseRegion(int x1, int y1, int x2, int y2)
{
    return coveredByEllipse(EllipseShape::fromBox(x1, y1, x2, y2), 1);
}

QRegion DeviceDiscRegion(int side, qreal ratio)
{
    if (ratio == 1.0)
        return EllipseRegion(0, 0, side, side);
    // The box and the pen scaled as a canvas of that ratio scales them, so the
    // region ends where the frame's outer outline ends.
    const int device = qRound(side * ratio);
    return coveredByEllipse(EllipseShape::fromBox(0, 0, device, device), std::max(1, qRound(ratio)));
}

} // namespace vexlo
