#pragma once

#include <array>
#include <cstdint>

namespace vexlo {

// Centre and radii of the dial, all derived from the clock's diameter.
struct DialGeometryValues {
    std::int32_t CentreX = 0;
    std::int32_t CentreY = 0;
    std::int32_t CaseRadius = 0;
    std::int32_t ArcRadius = 0;
    std::int32_t BandOuterRadius = 0;
    std::int32_t DialRadius = 0;
    std::int32_t NumeralRadius = 0;
    std::int32_t HandWidth = 0;
};

DialGeometryValues ComputeDialGeometry(std::int32_t size);

// Single-precision sine and cosine of the whole degrees 0..360.
struct AngleTableSet {
    std::array<float, 361> SinTable{};
    std::array<float, 361> CosTable{};
};

void BuildAngleTables(AngleTableSet& tables);

enum ReadingKind : std::int32_t { HourKind = 0, MinuteKind = 1, SecondKind = 2 };

struct PointOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const PointOffset&, const PointOffset&) = default;
};

// Whole-degree angle, counter-clockwise from 3 o'clock, of a clock reading,
// normalised into 0..360.
std::int32_t ReadingAngle(std::int32_t kind, std::int32_t value, std::int32_t fine);

// Offset from the dial's centre of a clock reading at a radius (negative radii
// point the other way), rounded half to even.
PointOffset AngleToPoint(const AngleTableSet& tables, std::int32_t kind, std::int32_t value,
                         std::int32_t fine, std::int32_t radius);

} // namespace vexlo
