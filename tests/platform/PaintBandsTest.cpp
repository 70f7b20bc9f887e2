// SPDX-License-Identifier: MIT

#include "platform/paint/PaintBands.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Cuts regions into bands and checks that they cover the same pixels once, within a height limit
// that depends on the device pixel ratio. A fractional ratio leaves the rectangles uncut.
TEST(PaintBands, CoverTheAreaExactlyInBandsOfAtMost64DeviceRows)
{
    const QRegion area = QRegion(10, 5, 80, 200) + QRegion(150, 0, 30, 64) + QRegion(0, 300, 1, 1);
    // The limit is 64 device rows divided by the ratio and rounded down: 64 / 3 gives 21 logical
    // rows.
    const struct {
        qreal ratio;
        int maxRows; // logical
    } cases[] = {{1.0, 64}, {2.0, 32}, {3.0, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        QRegion covered;
        int pixels = 0;
        for (const QRect& band : PaintBands(area, c.ratio)) {
            EXPECT_LE(band.height(), c.maxRows);
            covered += band;
            pixels += band.width() * band.height();
        }
        EXPECT_TRUE(covered.xored(area).isEmpty()) << "not the same pixels";
        int areaPixels = 0;
        for (const QRect& r : area)
            areaPixels += r.width() * r.height();
        // A QRegion union hides overlaps, so the summed band sizes must match too.
        EXPECT_EQ(pixels, areaPixels) << "bands overlap";
    }
}

TEST(PaintBands, AFractionalRatioKeepsTheAreasRectangles)
{
    const QRegion area(0, 0, 40, 300);
    EXPECT_EQ(PaintBands(area, 1.5), QList<QRect>({QRect(0, 0, 40, 300)}));
}

} // namespace
} // namespace vexlo
