/*
 * Turns the clock's settings into the QUARN section of an INI file and back. A record starts with
 * its defaults; loading keeps the default of every integer whose text does not parse, then forces
 * several fields into the ranges the rest of the clock relies on. Loading and saving share one
 * table of keys for the size, the colours and FOND, but each spells out the remaining keys itself,
 * so a new key outside the table has to be added to both. Saving writes the record as it stands,
 * without those range checks.
 */
#include "app/ClockSettings.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace vexlo {

namespace {

const QString Section = QStringLiteral("QUARN");

// Entry n belongs to the key numbered n; entry 0 has no key and only keeps the numbering straight.
// The constructor copies all 17 entries, so COULEUR must have room for them.
constexpr Colour colourDefaults[17] = {
    0,
    0x808080,   // 01 case gradient, inner
    0xC0C0C0,   // 02 case gradient, outer
    0xD0A040,   // 03 dial gradient, inner
    0xF8FFFF,   // 04 dial gradient, outer
    0x808080,   // 05 hand outline
    0xFFFFFF,   // 06 hand fill
    0x0000FF,   // 07 second hand
    static_cast<Colour>(0xFF000000u), // 08 graduation band: system colour 0
    0x0000FF,   // 09 hour graduations
    0x808080,   // 10 minute graduations
    0x000000,   // 11 numerals
    0xC0C0C0,   // 12 numeral shadow
    0x000000,   // 13 date
    0xC0C0C0,   // 14 date halo
    0x00FFFF,   // 15 unused
    0x000000,   // 16 unused
};

QString colourKey(int n)
{
    // Padded to two digits: 7 gives COULEUR07 and 12 gives COULEUR12.
    return QStringLiteral("COULEUR%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The keys in file order, each with its way to the field.
struct IntegerKey {
    QString name;
    // Returns a reference, so the same table serves for reading a field and for writing it.
    std::function<std::int32_t&(ClockSettingsRecord&)> field;
};

// The order of the entries is the order in which saving writes them. Each colour's lambda captures
// n by value, since the loop variable is gone by the time it is called.
std::vector<IntegerKey> integerKeysBefore()
{
    std::vector<IntegerKey> keys;
    keys.push_back({QStringLiteral("SIZE"), [](ClockSettingsRecord& s) -> std::int32_t& { return s.SIZE; }});
    for (int n = 1; n <= 16; ++n)
        keys.push_back({colourKey(n), [n](ClockSettingsRecord& s) -> std::int32_t& { return s.COULEUR[n]; }});
    keys.push_back({QStringLiteral("FOND"), [](ClockSettingsRecord& s) -> std::int32_t& { return s.FOND; }});
    return keys;
}

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

std::int32_t readInteger(const IniFile& file, const QString& key, std::int32_t fallback)
{
    std::int32_t value = 0;
    // Text that does not parse, empty text included, gives the fallback.
    return ParseSettingsInteger(file.readString(Section, key), value) ? value : fallback;
}

} // namespace

ClockSettingsRecord::ClockSettingsRecord()
{
    std::copy(std::begin(colourDefaults), std::end(colourDefaults), COULEUR.begin());
}

Colour DefaultColour(int n)
{
    return n >= 1 && n <= 16 ? colourDefaults[n] : 0;
}

// Accepts leading spaces, one optional sign, then decimal digits or hexadecimal ones after $, x or
// 0x. Anything left over, even a trailing space, makes it fail, and value is written only on
// success.
bool ParseSettingsInteger(const QString& text, std::int32_t& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= n)
        return false;

    bool hex = false;
    if (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X')) {
        hex = true;
        ++i;
    } else if (text[i] == QLatin1Char('0') && i + 1 < n
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }

    if (hex) {
        const qsizetype digits = n - i;
        // Eight digits fill the 32 bits exactly; leading zeros count towards the limit.
        if (digits < 1 || digits > 8)
            return false;
        std::uint32_t pattern = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i]);
            if (d < 0)
                return false;
            pattern = (pattern << 4) | static_cast<std::uint32_t>(d);
        }
        // Negates in unsigned arithmetic, where wrapping is defined: -$1 becomes FFFFFFFF and so
        // -1. Without a sign, $FF000000 also comes out negative, as -16777216.
        if (negative)
            pattern = ~pattern + 1u;
        value = static_cast<std::int32_t>(pattern);
        return true;
    }

    std::int64_t magnitude = 0;
    const qsizetype first = i;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        // Tested at every digit so that a long number cannot overflow the 64 bits either. The + 1
        // lets 2147483648 through, which is needed for -2147483648; the positive one is refused
        // below.
        if (magnitude > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (i == first)
        return false;
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}

QString SettingsFilePath(const QString& programDirectory)
{
    QString dir = programDirectory;
    // Keeps the slash from doubling; for the root directory, "/" becomes empty and the result is
    // /VEXLO.INI.
    if (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir + QStringLiteral("/VEXLO.INI");
}

ClockSettingsRecord LoadClockSettings(const QString& path)
{
    const IniFile file(path);
    ClockSettingsRecord s;
    // A second record, never written to, supplies the fallbacks while s is being filled.
    ClockSettingsRecord defaults;
    for (const IntegerKey& key : integerKeysBefore())
        key.field(s) = readInteger(file, key.name, key.field(defaults));
    s.BITMAP = file.readString(Section, QStringLiteral("BITMAP"));
    s.POSX = readInteger(file, QStringLiteral("POSX"), defaults.POSX);
    s.POSY = readInteger(file, QStringLiteral("POSY"), defaults.POSY);
    s.RAYON = readInteger(file, QStringLiteral("RAYON"), defaults.RAYON);
    s.WAV = file.readString(Section, QStringLiteral("WAV"));
    s.SON = readInteger(file, QStringLiteral("SON"), defaults.SON);
    s.DATE = readInteger(file, QStringLiteral("DATE"), defaults.DATE);

    // A number out of range goes to the nearest bound, not to the default: SON=7 becomes 2 and
    // DATE=-1 becomes 0.
    s.FOND = std::clamp(s.FOND, 0, 1);
    s.SON = std::clamp(s.SON, 0, 2);
    s.DATE = std::clamp(s.DATE, 0, 3);
    // The painters need a diameter the options dialog could have produced.
    s.SIZE = std::clamp(s.SIZE, MinimumClockSize, MaximumClockSize);
    // The gradient ramps are built from plain colours only.
    for (int n = 1; n <= 4; ++n)
        if (s.COULEUR[n] < 0)
            s.COULEUR[n] = DefaultColour(n);
    return s;
}

void SaveClockSettings(const ClockSettingsRecord& settings, const QString& path)
{
    IniFile file(path);
    // The table's accessors need a record they could change, so a copy stands in for the const
    // one.
    ClockSettingsRecord s = settings;
    auto writeInt = [&](const QString& key, std::int32_t value) {
        // Colours are written in decimal too: 0xFF000000 is saved as -16777216, which
        // ParseSettingsInteger reads back to the same bits.
        file.writeString(Section, key, QString::number(value));
    };
    for (const IntegerKey& key : integerKeysBefore())
        writeInt(key.name, key.field(s));
    file.writeString(Section, QStringLiteral("BITMAP"), s.BITMAP);
    writeInt(QStringLiteral("POSX"), s.POSX);
    writeInt(QStringLiteral("POSY"), s.POSY);
    writeInt(QStringLiteral("RAYON"), s.RAYON);
    file.writeString(Section, QStringLiteral("WAV"), s.WAV);
    writeInt(QStringLiteral("SON"), s.SON);
    writeInt(QStringLiteral("DATE"), s.DATE);
}

} // namespace vexlo
