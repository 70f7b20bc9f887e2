// SPDX-License-Identifier: MIT

#include "render/ClockPalette.h"

#include "platform/paint/SystemColours.h"

namespace vexlo {

namespace {

// System colour indices stored in entries 10..30, in entry order.
constexpr int systemColourConstants[21] = {10, 2, 12, 1, 15, 20, 16, 18, 9, 17, 13, 14, 11, 3, 19, 4, 7, 0, 5, 6, 8};

// Writes entries base + 1 to base + 64 and leaves entry base alone, since j starts at 1. The last
// step lands exactly on the colour to, while the first is already one 64th past from: a channel
// going from 0 to 255 starts at 255 / 64 = 3. The channels are held as int so that a falling
// channel can have a negative difference.
void fillRamp(PaletteTable& table, int base, Colour from, Colour to)
{
    const int a[3] = {redOf(from), greenOf(from), blueOf(from)};
    const int b[3] = {redOf(to), greenOf(to), blueOf(to)};
    for (int j = 1; j <= 64; ++j) {
        PaletteEntry& e = table[static_cast<std::size_t>(base + j)];
        e.red = static_cast<std::uint8_t>(a[0] + ((b[0] - a[0]) * j) / 64);
        e.green = static_cast<std::uint8_t>(a[1] + ((b[1] - a[1]) * j) / 64);
        e.blue = static_cast<std::uint8_t>(a[2] + ((b[2] - a[2]) * j) / 64);
        e.flags = PaletteReservedFlag;
    }
}

} // namespace

void SetPaletteEntry(PaletteTable& table, int index, Colour colour)
{
    if (index < 0 || index > 255)
        return;
    table[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(redOf(colour)),
                                              static_cast<std::uint8_t>(greenOf(colour)),
                                              static_cast<std::uint8_t>(blueOf(colour)), PaletteReservedFlag};
}

bool BuildClockPalette(const std::array<Colour, 17>& colours, PaletteTable& table)
{
    for (int n = 1; n <= 4; ++n)
        if (colours[static_cast<std::size_t>(n)] < 0)
            return false;

    // Everything is built in a local table and assigned at the end, so the caller's table is never
    // half filled.
    PaletteTable t{};
    for (int i = 0; i <= 9; ++i)
        t[static_cast<std::size_t>(i)] = staticSystemPaletteEntry(i);
    for (int i = 246; i <= 255; ++i)
        t[static_cast<std::size_t>(i)] = staticSystemPaletteEntry(i);
    // Runs from entry 10 to entry 30. Entry 30 equals CaseRampBase, but survives the case ramp
    // because that starts at 31.
    for (int i = 1; i <= 21; ++i)
        SetPaletteEntry(t, 9 + i, systemColourCode(systemColourConstants[i - 1]));
    fillRamp(t, CaseRampBase, colours[1], colours[2]);
    fillRamp(t, DialRampBase, colours[3], colours[4]);
    for (int j = 1; j <= 64; ++j) {
        // Runs from 129 at j = 1 to 255 at j = 64, so it fits a byte.
        const auto grey = static_cast<std::uint8_t>(127 + 2 * j);
        t[static_cast<std::size_t>(GreyRampBase + j)] = {grey, grey, grey, PaletteReservedFlag};
    }
    for (int k = 1; k <= 13; ++k)
        SetPaletteEntry(t, UserColourBase + k, colours[static_cast<std::size_t>(k)]);
    table = t;
    return true;
}

std::int32_t RampIndex(std::int32_t kind, std::int32_t low, std::int32_t high, std::int32_t pos)
{
    std::int32_t d = 1;
    // A radius outside the range, or an empty range, keeps shade 1; the test also keeps the
    // divisor at 1 or more. With low 4, high 100 and pos 52 the shade is 49 * 64 / 97 = 32, and
    // pos equal to high gives 64.
    if (!(low > high || low > pos || pos > high))
        d = ((pos - low + 1) * 64) / (high - low + 1);
    return (kind == 0 ? CaseRampBase : DialRampBase) + d;
}

} // namespace vexlo
