// SPDX-License-Identifier: MIT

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

// Single-precision sine and cosine of the whole degrees 0..360.
struct AngleTableSet {
    std::array<float, 361> SinTable{};
    std::array<float, 361> CosTable{};
};

} // namespace vexlo
