// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRegion>

namespace vexlo::testing {

// The 2x2 blocks inside the disc of a square picture, and how many of them
// are one colour: all of them when a face is merely pixel-doubled.
struct PixelDoubling {
    int blocks = 0;
    int plain = 0;
    double share() const { return blocks ? double(plain) / blocks : 1.0; }
};

inline PixelDoubling MeasurePixelDoubling(const QImage& image, int side)
{
    const QRegion disc(0, 0, side, side, QRegion::Ellipse);
    PixelDoubling d;
    for (int y = 0; y + 1 < side; y += 2)
        for (int x = 0; x + 1 < side; x += 2) {
            if (!disc.contains(QRect(x, y, 2, 2)))
                continue;
            const QRgb p = image.pixel(x, y);
            ++d.blocks;
            d.plain += image.pixel(x + 1, y) == p && image.pixel(x, y + 1) == p && image.pixel(x + 1, y + 1) == p;
        }
    return d;
}

} // namespace vexlo::testing
