// SPDX-License-Identifier: MIT

#include "render/DialGeometry.h"

#include <cmath>

namespace vexlo {

// Turns a diameter into the face's integer radii, and clock readings into pixel offsets from the
// centre. Each division drops its remainder: size 200 gives case 100, arc 93, band 87, dial 82,
// numerals 68 and hand width 3. AngleToPoint gets a whole-degree angle from ReadingAngle and uses
// it as a table index, so BuildAngleTables must have run first.
DialGeometryValues ComputeDialGeometry(std::int32_t size)
{
    DialGeometryValues g;
    g.CentreX = size / 2;
    g.CentreY = size / 2;
    g.CaseRadius = size / 2;
    const std::int32_t r = g.CaseRadius;
    g.ArcRadius = (15 * r) / 16;
    g.BandOuterRadius = (14 * r) / 16;
    g.DialRadius = (13 * r) / 16 + 1;
    g.NumeralRadius = (11 * r) / 16;
    g.HandWidth = size / 90 + 1;
    return g;
}

void BuildAngleTables(AngleTableSet& t)
{
    // One quadrant is computed and the other three follow by symmetry. Including i = 90 also fills
    // index 360, which ReadingAngle can return.
    for (int i = 0; i <= 90; ++i) {
        const double radians = i * M_PI / 180.0;
        t.SinTable[i] = static_cast<float>(std::sin(radians));
        t.CosTable[i] = static_cast<float>(std::cos(radians));
        t.SinTable[i + 90] = t.CosTable[i];
        t.CosTable[i + 90] = -t.SinTable[i];
        t.SinTable[i + 180] = -t.SinTable[i];
        t.CosTable[i + 180] = -t.CosTable[i];
        t.SinTable[i + 270] = -t.CosTable[i];
        t.CosTable[i + 270] = t.SinTable[i];
    }
}

std::int32_t ReadingAngle(std::int32_t kind, std::int32_t value, std::int32_t fine)
{
    std::int32_t a = 0;
    switch (kind) {
    case HourKind: {
        std::int32_t h = value;
        if (h >= 12)
            h -= 12;
        // An hour spans 30 degrees and fine holds minutes, at half a degree each: 15:30 gives 0 -
        // 15, later wrapped to 345.
        a = (3 - h) * 30 - fine / 2;
        break;
    }
    case MinuteKind:
        a = (15 - value) * 6 - fine / 10;
        break;
    default:
        a = (15 - value) * 6;
        break;
    }
    // Loops rather than a single correction, because HandPolygon passes values many turns' worth
    // away, such as a minute less 130.
    while (a > 360)
        a -= 360;
    while (a < 0)
        a += 360;
    return a;
}

// The vertical offset is negated because screen rows grow downwards: 12 o'clock is 90 degrees and
// gives (0, -radius).
PointOffset AngleToPoint(const AngleTableSet& tables, std::int32_t kind, std::int32_t value, std::int32_t fine,
                         std::int32_t radius)
{
    const std::int32_t a = ReadingAngle(kind, value, fine);
    const double r = static_cast<double>(static_cast<float>(radius));
    // nearbyint rounds half to even in the default rounding mode.
    return {static_cast<std::int32_t>(std::nearbyint(r * tables.CosTable[a])),
            -static_cast<std::int32_t>(std::nearbyint(r * tables.SinTable[a]))};
}

} // namespace vexlo
