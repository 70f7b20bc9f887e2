// SPDX-License-Identifier: MIT

// Load, save, load: whatever the file held, the settings read back as they
// were, and a second save changes nothing; or the save is refused and the
// file keeps every byte.

#include "state/ClockSettings.h"
#include "FuzzFolder.h"
#include "platform/files/IniFile.h"

#include <cstdlib>

namespace {

QByteArray content(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vexlo;
    const QString path = vexlo::fuzz::writeInput(QStringLiteral("VEXLO.INI"), data, size);
    const ClockSettingsRecord first = LoadClockSettings(path);
    IniFile file(path);
    const QByteArray original = content(path);
    try {
        WriteClockSettings(first, file);
    } catch (const IniRefusal&) {
        // A file in a form the program cannot read back is refused, and it
        // must then be left exactly as it was.
        if (content(path) != original)
            std::abort();
        return 0;
    }
    if (file.passes() != 1 || file.rewrites() != 1)
        std::abort();
    const QByteArray saved = content(path);
    const ClockSettingsRecord second = LoadClockSettings(path);
    if (!(second == first))
        std::abort();
    SaveClockSettings(second, path);
    if (content(path) != saved)
        std::abort();
    return 0;
}
