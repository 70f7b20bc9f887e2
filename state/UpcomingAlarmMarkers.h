// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"

#include <array>
#include <cstdint>

namespace vexlo {

struct AlarmMarker {
    std::int32_t MarkerHour = 0;
    std::int32_t MarkerMinute = 0;
    Colour MarkerColour = 0;
};

// The alarms due within the next hours, drawn as blinking dots on the dial.
struct UpcomingAlarmMarkerList {
    static constexpr int Capacity = 8;
    std::int32_t MarkerCount = 0;
    std::array<AlarmMarker, Capacity> Markers{};
};

} // namespace vexlo
