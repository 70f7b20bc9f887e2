// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"

#include <array>
#include <cstdint>

namespace vexlo {

struct TimeRange {
    std::int32_t StartHour = 0;
    std::int32_t StartMinute = 0;
    std::int32_t EndHour = 0;
    std::int32_t EndMinute = 0;
    Colour RangeColour = 0;

    friend bool operator==(const TimeRange&, const TimeRange&) = default;
};

// The coloured spans of the day drawn as arcs near the rim of the dial.
struct TimeRangeList {
    static constexpr int Capacity = 4;
    std::int32_t RangeCount = 0;
    std::array<TimeRange, Capacity> Ranges{};
};

} // namespace vexlo
