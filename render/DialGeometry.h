// SPDX-License-Identifier: MIT

#pragma once

#include "state/DialTables.h"

#include <cstdint>

namespace vexlo {

DialGeometryValues ComputeDialGeometry(std::int32_t size);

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
PointOffset AngleToPoint(const AngleTableSet& tables, std::int32_t kind, std::int32_t value, std::int32_t fine,
                         std::int32_t radius);

} // namespace vexlo
