// SPDX-License-Identifier: MIT

#include "state/ClockSettings.h"
#include "render/ClockPalette.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

PaletteEntry entry(int r, int g, int b, int flags = 1)
{
    return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(flags)};
}

PaletteTable built(const ClockSettingsRecord& s)
{
    PaletteTable t{};
    EXPECT_TRUE(BuildClockPalette(s.COULEUR, t));
    return t;
}

TEST(ClockPalette, DefaultColoursGiveTheDocumentedLayout)
{
    const PaletteTable t = built(ClockSettingsRecord());
    // Case ramp from grey 128 to silver 192.
    EXPECT_EQ(t[31], entry(129, 129, 129));
    EXPECT_EQ(t[62], entry(160, 160, 160));
    EXPECT_EQ(t[94], entry(192, 192, 192));
    // Dial ramp ends exactly on COULEUR04 (255, 255, 248).
    EXPECT_EQ(t[158], entry(255, 255, 248));
    // Grey ramp.
    EXPECT_EQ(t[159], entry(129, 129, 129));
    EXPECT_EQ(t[222], entry(255, 255, 255));
    // User colours 223..235; COULEUR08's system code keeps only its low bytes.
    EXPECT_EQ(t[223], entry(128, 128, 128));
    EXPECT_EQ(t[229], entry(255, 0, 0));
    EXPECT_EQ(t[230], entry(0, 0, 0));
    EXPECT_EQ(t[235], entry(0, 0, 0));
    // System colour constants are stored as raw bytes: red = index.
    EXPECT_EQ(t[10], entry(10, 0, 0));
    EXPECT_EQ(t[14], entry(15, 0, 0));
    EXPECT_EQ(t[27], entry(0, 0, 0));
    EXPECT_EQ(t[30], entry(8, 0, 0));
    // Static system colours at both ends.
    EXPECT_EQ(t[0], entry(0, 0, 0, 0));
    EXPECT_EQ(t[7], entry(192, 192, 192, 0));
    EXPECT_EQ(t[255], entry(255, 255, 255, 0));
    EXPECT_EQ(t[249], entry(255, 0, 0, 0));
}

TEST(ClockPalette, RampsTruncateTowardTheStartColour)
{
    ClockSettingsRecord s;
    s.COULEUR[1] = rgbColour(200, 10, 7);
    s.COULEUR[2] = rgbColour(0, 10, 7);
    const PaletteTable t = built(s);
    EXPECT_EQ(t[31].red, 197); // 200 + (-200 * 1) div 64
    EXPECT_EQ(t[94].red, 0);
    for (int j = 1; j <= 64; ++j) { // equal channels stay put
        EXPECT_EQ(t[std::size_t(30 + j)].green, 10);
        EXPECT_EQ(t[std::size_t(30 + j)].blue, 7);
    }
}

TEST(ClockPalette, NegativeGradientColourIsRefusedAndKeepsThePreviousPalette)
{
    ClockSettingsRecord s;
    PaletteTable t = built(s);
    const PaletteTable before = t;
    s.COULEUR[3] = static_cast<Colour>(0xFF00000F);
    s.COULEUR[1] = rgbColour(1, 2, 3);
    EXPECT_FALSE(BuildClockPalette(s.COULEUR, t));
    EXPECT_EQ(t, before);
}

TEST(SetPaletteEntry, IgnoresTheTopByteAndIndicesOutside)
{
    PaletteTable t{};
    SetPaletteEntry(t, 5, static_cast<Colour>(0xFF123456));
    EXPECT_EQ(t[5], entry(0x56, 0x34, 0x12));
    const PaletteTable before = t;
    SetPaletteEntry(t, 256, 0x00FFFFFF);
    SetPaletteEntry(t, -1, 0x00FFFFFF);
    EXPECT_EQ(t, before);
}

TEST(RampIndex, StepsAcrossTheSpan)
{
    struct Case {
        int kind, low, high, pos, index;
    } cases[] = {
        {1, 4, 74, 4, 94}, // step 0: the case ramp's last entry
        {1, 4, 74, 5, 95},   {1, 4, 74, 74, 158}, {0, 78, 90, 78, 34},
        {0, 78, 90, 90, 94}, {0, 78, 90, 91, 31}, // outside the span
        {1, 78, 90, 77, 95}, {1, 90, 78, 80, 95}, // low above high
    };
    for (const Case& c : cases)
        EXPECT_EQ(RampIndex(c.kind, c.low, c.high, c.pos), c.index)
            << c.kind << " " << c.low << " " << c.high << " " << c.pos;
}

} // namespace
} // namespace vexlo
