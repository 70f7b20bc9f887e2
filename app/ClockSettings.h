#pragma once

#include "platform/Colour.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vexlo {

// The appearance kept between runs, one field per key of the settings file.
struct ClockSettingsRecord {
    std::int32_t SIZE = 180;
    // COULEUR[1] .. COULEUR[16] are the keys COULEUR01 .. COULEUR16; [0] is unused.
    std::array<Colour, 17> COULEUR{};
    std::int32_t FOND = 0;
    QString BITMAP;
    std::int32_t POSX = 0;
    std::int32_t POSY = 0;
    std::int32_t RAYON = 8;
    QString WAV;
    std::int32_t SON = 1;
    std::int32_t DATE = 1;

    ClockSettingsRecord();
    friend bool operator==(const ClockSettingsRecord&, const ClockSettingsRecord&) = default;
};

constexpr int MinimumClockSize = 120;
constexpr int MaximumClockSize = 360;

// Default of colour key COULEURnn, n in 1..16.
Colour DefaultColour(int n);

// Reads an integer as the settings file holds it: leading spaces, an optional
// sign, then decimal digits within 32 bits, or a hexadecimal prefix ("0x",
// "0X", "x", "X", "$") and 1 to 8 hexadecimal digits taken as a 32-bit
// pattern. Anything else answers false.
bool ParseSettingsInteger(const QString& text, std::int32_t& value);

// "<program directory>/VEXLO.INI"; the root "/" loses its final separator first.
QString SettingsFilePath(const QString& programDirectory);

// Reads section "QUARN" of the file at path; missing keys and values that do
// not read take their defaults, and out-of-range values are clamped. Never
// creates the file.
ClockSettingsRecord LoadClockSettings(const QString& path);

// Writes the 25 keys in order, one at a time, keeping everything else in the
// file. Throws IniWriteError at the first key that cannot be written.
void SaveClockSettings(const ClockSettingsRecord& settings, const QString& path);

} // namespace vexlo
