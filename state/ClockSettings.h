// SPDX-License-Identifier: MIT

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

class IniFile;

// Reads section "QUARN" in one pass; missing keys and values that do not read
// take their defaults, and out-of-range values are clamped.
ClockSettingsRecord ReadClockSettings(const IniFile& file);

// The same from the file at path. A file that is missing, not a regular
// file, unreadable or too large gives the defaults. Never creates the file.
ClockSettingsRecord LoadClockSettings(const QString& path);

// Writes the 25 keys in order in one pass and one replacement of the file,
// keeping everything else in it. Throws IniRefusal (a file that is not one to
// replace, a text holding a line break) or IniWriteError; the file is then
// left as it was.
void WriteClockSettings(const ClockSettingsRecord& settings, IniFile& file);
void SaveClockSettings(const ClockSettingsRecord& settings, const QString& path);

} // namespace vexlo
