// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstdint>

namespace vexlo {

// What fills the dial: the settings file keeps it as FOND's number, and the
// options dialog offers it as the items of its face group in this order.
enum class FaceKind : std::int32_t {
    Gradient = 0,
    Picture = 1,
};

// The face kind a number read from the settings file names; one outside the
// kinds is taken as the nearest.
constexpr FaceKind FaceKindFromNumber(std::int32_t number)
{
    return static_cast<FaceKind>(std::clamp<std::int32_t>(number, 0, 1));
}

} // namespace vexlo
