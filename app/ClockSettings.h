#pragma once

#include "state/ClockSettingsRecord.h"

#include <QString>

#include <cstdint>

namespace vexlo {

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
