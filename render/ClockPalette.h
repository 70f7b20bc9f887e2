// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"
#include "platform/paint/PaletteTable.h"

#include <array>
#include <cstdint>

namespace vexlo {

constexpr int CaseRampBase = 30;
constexpr int DialRampBase = 94;
constexpr int GreyRampBase = 158;
constexpr int UserColourBase = 222;

// Entry index gets the colour's three low bytes and flags 1; the top byte is
// ignored and an index outside 0..255 changes nothing.
void SetPaletteEntry(PaletteTable& table, int index, Colour colour);

// Builds the clock's palette from COULEUR01..COULEUR13 (colours[1..13]).
// Answers false, leaving table untouched, when one of the four gradient
// colours is negative.
bool BuildClockPalette(const std::array<Colour, 17>& colours, PaletteTable& table);

// Palette index of the ramp shade for a circle of radius pos between low and
// high: kind 0 is the case ramp, kind 1 the dial ramp.
std::int32_t RampIndex(std::int32_t kind, std::int32_t low, std::int32_t high, std::int32_t pos);

} // namespace vexlo
