// SPDX-License-Identifier: MIT

#include "state/ClockSettingsRecord.h"

#include <algorithm>
#include <iterator>

namespace vexlo {

namespace {

constexpr Colour colourDefaults[17] = {
    0,
    0x808080,                         // 01 case gradient, inner
    0xC0C0C0,                         // 02 case gradient, outer
    0xD0A040,                         // 03 dial gradient, inner
    0xF8FFFF,                         // 04 dial gradient, outer
    0x808080,                         // 05 hand outline
    0xFFFFFF,                         // 06 hand fill
    0x0000FF,                         // 07 second hand
    static_cast<Colour>(0xFF000000u), // 08 graduation band: system colour 0
    0x0000FF,                         // 09 hour graduations
    0x808080,                         // 10 minute graduations
    0x000000,                         // 11 numerals
    0xC0C0C0,                         // 12 numeral shadow
    0x000000,                         // 13 date
    0xC0C0C0,                         // 14 date halo
    0x00FFFF,                         // 15 unused
    0x000000,                         // 16 unused
};

} // namespace

ClockSettingsRecord::ClockSettingsRecord()
{
    std::copy(std::begin(colourDefaults), std::end(colourDefaults), COULEUR.begin());
}

Colour DefaultColour(int n)
{
    return n >= 1 && n <= 16 ? colourDefaults[n] : 0;
}

} // namespace vexlo
