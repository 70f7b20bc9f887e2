// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>

namespace vexlo {

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;

    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

constexpr std::uint8_t PaletteReservedFlag = 1;

// A 256-entry logical palette, as a table of entries.
using PaletteTable = std::array<PaletteEntry, 256>;

} // namespace vexlo
