// SPDX-License-Identifier: MIT

#pragma once

#include <QRgb>
#include <cstdint>

namespace vexlo {

// A colour as the program stores it: 0x00BBGGRR for plain RGB, 0xFF0000nn for
// system colour nn of the desktop scheme, 0x010000nn for entry nn of the
// palette selected for drawing.
using Colour = std::int32_t;

constexpr Colour rgbColour(int red, int green, int blue)
{
    return static_cast<Colour>((static_cast<std::uint32_t>(blue & 0xFF) << 16)
                               | (static_cast<std::uint32_t>(green & 0xFF) << 8)
                               | static_cast<std::uint32_t>(red & 0xFF));
}

constexpr Colour paletteIndexColour(int index)
{
    return static_cast<Colour>(0x01000000u | static_cast<std::uint32_t>(index & 0xFFFF));
}

constexpr Colour systemColourCode(int index)
{
    return static_cast<Colour>(0xFF000000u | static_cast<std::uint32_t>(index & 0xFF));
}

constexpr int highByte(Colour c)
{
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 24) & 0xFF);
}
constexpr int redOf(Colour c)
{
    return c & 0xFF;
}
constexpr int greenOf(Colour c)
{
    return (c >> 8) & 0xFF;
}
constexpr int blueOf(Colour c)
{
    return (c >> 16) & 0xFF;
}

// Plain RGB value (high byte 0) to Qt's 0xAARRGGBB, fully opaque.
constexpr QRgb rgbToQRgb(Colour c)
{
    return 0xFF000000u | (static_cast<QRgb>(redOf(c)) << 16) | (static_cast<QRgb>(greenOf(c)) << 8)
           | static_cast<QRgb>(blueOf(c));
}

constexpr Colour qrgbToColour(QRgb q)
{
    return rgbColour(static_cast<int>((q >> 16) & 0xFF), static_cast<int>((q >> 8) & 0xFF), static_cast<int>(q & 0xFF));
}

} // namespace vexlo
