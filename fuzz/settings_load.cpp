// SPDX-License-Identifier: MIT

// The settings file as start-up reads it, and the INI reader under it.

#include "state/ClockSettings.h"
#include "FuzzFolder.h"
#include "platform/files/IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vexlo;
    const QString path = fuzz::writeInput(QStringLiteral("VEXLO.INI"), data, size);
    const IniFile file(path);
    const ClockSettingsRecord s = ReadClockSettings(file);
    if (file.passes() != 1 || static_cast<int>(s.FOND) < 0 || static_cast<int>(s.FOND) > 1
        || static_cast<int>(s.SON) < 0 || static_cast<int>(s.SON) > 2 || s.DATE < 0 || s.DATE > 3
        || s.SIZE < MinimumClockSize || s.SIZE > MaximumClockSize || s.BITMAP.size() > 2047 || HoldsLineBreak(s.BITMAP)
        || HoldsLineBreak(s.WAV))
        std::abort();
    // Names of other sections and keys, as a hand-edited file may hold them.
    file.readStrings(QStringLiteral("quarn"), {QStringLiteral("size"), QStringLiteral(""), QStringLiteral("[x]")});
    file.readString(QStringLiteral(""), QStringLiteral("a"));
    return 0;
}
