// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstdint>

namespace vexlo {

// What an alarm sounds: the settings file keeps it as SON's number, and the
// options dialog offers it as the items of its sound group in this order.
enum class SoundKind : std::int32_t {
    None = 0,
    // The desktop's bell.
    Bell = 1,
    // The WAV file the settings name, the bell when it cannot be played.
    WavFile = 2,
};

// The sound kind a number read from the settings file names; one outside the
// kinds is taken as the nearest.
constexpr SoundKind SoundKindFromNumber(std::int32_t number)
{
    return static_cast<SoundKind>(std::clamp<std::int32_t>(number, 0, 2));
}

} // namespace vexlo
