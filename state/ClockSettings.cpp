// SPDX-License-Identifier: MIT

#include "state/ClockSettings.h"

#include "platform/files/IniFile.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace vexlo {

namespace {

// Turns a settings record into the texts of one INI section and back. Both directions walk the
// same key list, so a key added there is read and written alike. Reading starts from a default
// record, overwrites only the fields whose text is present and accepted, then brings some values
// into range; writing sends the record as it stands, with no range check. The versions that take a
// path only wrap these two around an IniFile.
const QString Section = QStringLiteral("QUARN");

QString colourKey(int n)
{
    return QStringLiteral("COULEUR%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The 25 keys in file order, each with its way to its field.
struct SettingsKey {
    // Entries are filled in by position in makeSettingsKeys, so the order of these members
    // matters.
    QString name;
    // Both empty for a text key.
    std::function<std::int32_t(const ClockSettingsRecord&)> number;
    std::function<void(ClockSettingsRecord&, std::int32_t)> setNumber;
    // Null for a number key. Reader and writer test this pointer to choose between text and
    // number, so it must be set exactly when the two functions are empty: calling an empty one
    // throws.
    QString ClockSettingsRecord::*text = nullptr;
};

std::vector<SettingsKey> makeSettingsKeys()
{
    const auto integer = [](const QString& name, std::int32_t ClockSettingsRecord::*field) {
        return SettingsKey{name, [field](const ClockSettingsRecord& s) { return s.*field; },
                           [field](ClockSettingsRecord& s, std::int32_t value) { s.*field = value; }};
    };
    // A kind is kept as its number; one outside the kinds reads as the nearest.
    const auto kind = [](const QString& name, auto ClockSettingsRecord::*field, auto fromNumber) {
        // The conversion runs on the way in, so a FOND of 7 is stored as kind 1 and one of -3 as
        // kind 0.
        return SettingsKey{
            name, [field](const ClockSettingsRecord& s) { return static_cast<std::int32_t>(s.*field); },
            [field, fromNumber](ClockSettingsRecord& s, std::int32_t value) { s.*field = fromNumber(value); }};
    };
    const auto text = [](const QString& name, QString ClockSettingsRecord::*field) {
        return SettingsKey{name, {}, {}, field};
    };
    std::vector<SettingsKey> keys;
    keys.push_back(integer(QStringLiteral("SIZE"), &ClockSettingsRecord::SIZE));
    // The lambdas capture n by value because they outlive the loop.
    for (int n = 1; n <= 16; ++n)
        keys.push_back({colourKey(n), [n](const ClockSettingsRecord& s) { return s.COULEUR[n]; },
                        [n](ClockSettingsRecord& s, std::int32_t value) { s.COULEUR[n] = value; }});
    keys.push_back(kind(QStringLiteral("FOND"), &ClockSettingsRecord::FOND, FaceKindFromNumber));
    keys.push_back(text(QStringLiteral("BITMAP"), &ClockSettingsRecord::BITMAP));
    keys.push_back(integer(QStringLiteral("POSX"), &ClockSettingsRecord::POSX));
    keys.push_back(integer(QStringLiteral("POSY"), &ClockSettingsRecord::POSY));
    keys.push_back(integer(QStringLiteral("RAYON"), &ClockSettingsRecord::RAYON));
    keys.push_back(text(QStringLiteral("WAV"), &ClockSettingsRecord::WAV));
    keys.push_back(kind(QStringLiteral("SON"), &ClockSettingsRecord::SON, SoundKindFromNumber));
    keys.push_back(integer(QStringLiteral("DATE"), &ClockSettingsRecord::DATE));
    return keys;
}

const std::vector<SettingsKey>& settingsKeys()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<SettingsKey> keys = makeSettingsKeys();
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

} // namespace

// The value is assigned only on success, so a refused text leaves the caller's number alone.
// Trailing spaces are refused like any other character that is not a digit.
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
    // Empty text, spaces alone or a lone sign end here, before text[i] is read.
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
        // A bare prefix has no digits, and a ninth digit would push bits out of the 32-bit
        // pattern.
        if (digits < 1 || digits > 8)
            return false;
        std::uint32_t pattern = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i]);
            if (d < 0)
                return false;
            pattern = (pattern << 4) | static_cast<std::uint32_t>(d);
        }
        // Negated in unsigned arithmetic, which wraps instead of overflowing: "-$1" gives the
        // pattern FFFFFFFF, stored as -1.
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
        // Tested at each digit, so even a very long number cannot overflow the 64-bit magnitude.
        // One above the maximum passes here because "-2147483648" needs it; without the minus sign
        // the check after the loop refuses it.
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
    if (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir + QStringLiteral("/VEXLO.INI");
}

ClockSettingsRecord ReadClockSettings(const IniFile& file)
{
    const std::vector<SettingsKey>& keys = settingsKeys();
    QStringList names;
    for (const SettingsKey& key : keys)
        names << key.name;
    // Answers are matched to keys by index below, so names must stay in the order of keys.
    const std::vector<std::optional<QString>> values = file.readStrings(Section, names);

    ClockSettingsRecord s;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!values[i])
            continue;
        if (keys[i].text) {
            // Only a hand-edited file holds one, and it could not be saved back: the default instead.
            if (!HoldsLineBreak(*values[i]))
                s.*keys[i].text = *values[i];
        } else {
            std::int32_t value = 0;
            // A text that does not parse is dropped and the field keeps its default.
            if (ParseSettingsInteger(*values[i], value))
                keys[i].setNumber(s, value);
        }
    }

    // A DATE of 7 becomes 3 and one of -1 becomes 0.
    s.DATE = std::clamp(s.DATE, 0, 3);
    // The painters need a diameter the options dialog could have produced.
    s.SIZE = std::clamp(s.SIZE, MinimumClockSize, MaximumClockSize);
    // The gradient ramps are built from plain colours only.
    for (int n = 1; n <= 4; ++n)
        if (s.COULEUR[n] < 0)
            s.COULEUR[n] = DefaultColour(n);
    return s;
}

ClockSettingsRecord LoadClockSettings(const QString& path)
{
    return ReadClockSettings(IniFile(path));
}

void WriteClockSettings(const ClockSettingsRecord& settings, IniFile& file)
{
    ClockSettingsRecord s = settings;
    std::vector<std::pair<QString, QString>> entries;
    // Numbers are written in decimal whatever form they were read in: a colour read as "$FF000000"
    // is saved as -16777216, which reads back as the same value.
    for (const SettingsKey& key : settingsKeys())
        entries.emplace_back(key.name, key.text ? s.*key.text : QString::number(key.number(s)));
    file.writeStrings(Section, entries);
}

void SaveClockSettings(const ClockSettingsRecord& settings, const QString& path)
{
    IniFile file(path);
    WriteClockSettings(settings, file);
}

} // namespace vexlo
