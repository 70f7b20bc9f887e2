// SPDX-License-Identifier: MIT

#include "state/Talarm.h"

#include "state/TextLength.h"
#include "platform/time/WallClock.h"

#include <array>
#include <utility>

namespace vexlo {

namespace {

// Turns an alarm's fields into its stored line and back, and works out when it fires. ToLine and
// FromLine share one fixed column layout, so a change to a field's width must be made in both and
// in FixedFieldsLength. FromLine checks its columns before it assigns any field, while ToLine
// writes what the fields hold, unchecked. Both trigger methods take date and time from
// triggerDateTime and differ only in the form of the answer.
constexpr std::array<Colour, 8> codeColours = {
    rgbColour(255, 255, 255), // white
    rgbColour(255, 0, 255),   // fuchsia
    rgbColour(255, 0, 0),     // red
    rgbColour(192, 192, 192), // silver
    rgbColour(255, 255, 0),   // yellow
    rgbColour(0, 255, 0),     // lime
    rgbColour(0, 255, 255),   // aqua
    rgbColour(0, 0, 255),     // blue
};

// Pads but never cuts: 5 gives "05", while 100 would give "100" and shift the columns after it.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The decimal number written in line[from .. from + width), or -1 when any of
// those characters is not a digit.
int digitsAt(const QString& line, int from, int width)
{
    int value = 0;
    for (int i = from; i < from + width; ++i) {
        // The caller must know that the line reaches from + width; FromLine's length test covers
        // its last column, which ends at 14 + 2 = 16.
        const QChar c = line[i];
        // Only ASCII digits pass; QChar::isDigit would also accept those of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

Colour AlarmCodeColour(std::int32_t code)
{
    return code >= 0 && code < 8 ? codeColours[static_cast<std::size_t>(code)] : codeColours[0];
}

void Talarm::Reset()
{
    *this = Talarm{};
    Description = QStringLiteral(" ");
}

void Talarm::SetDateTime(const QDateTime& moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    Year = static_cast<std::uint16_t>(d.year());
    Month = static_cast<std::uint16_t>(d.month());
    Day = static_cast<std::uint16_t>(d.day());
    Hour = static_cast<std::uint16_t>(t.hour());
    Minute = static_cast<std::uint16_t>(t.minute());
    Second = static_cast<std::uint16_t>(t.second());
    Millisecond = static_cast<std::uint16_t>(t.msec());
}

Colour Talarm::CodeToColour() const
{
    return AlarmCodeColour(ColourCode);
}

QString Talarm::ToLine(int maxLength) const
{
    const QString line = (Active ? QStringLiteral("1") : QStringLiteral("0"))
                         + QStringLiteral("%1").arg(int(Year), 4, 10, QLatin1Char('0')) + twoDigits(Month)
                         + twoDigits(Day) + twoDigits(Hour) + twoDigits(Minute) + QString::number(ColourCode)
                         + twoDigits(WarningMinutes) + Description;
    return LeftCharacters(line, maxLength);
}

bool Talarm::FromLine(const QString& line)
{
    if (line.size() < FixedFieldsLength)
        return false;
    const int year = digitsAt(line, 1, 4), month = digitsAt(line, 5, 2), day = digitsAt(line, 7, 2);
    const int hour = digitsAt(line, 9, 2), minute = digitsAt(line, 11, 2);
    const int colour = digitsAt(line, 13, 1), warning = digitsAt(line, 14, 2);
    // digitsAt's -1 must be caught here too. For the year that takes the test against 1000,
    // because QDate counts negative years as valid.
    if (!QDate::isValid(year, month, day) || year < 1000 || hour < 0 || hour > 23 || minute < 0 || minute > 59
        || colour < 0 || warning < 0 || warning > 60)
        return false;
    // Any first character but "0" reads as active.
    Active = line[0] != QLatin1Char('0');
    Year = static_cast<std::uint16_t>(year);
    Month = static_cast<std::uint16_t>(month);
    Day = static_cast<std::uint16_t>(day);
    Hour = static_cast<std::uint16_t>(hour);
    Minute = static_cast<std::uint16_t>(minute);
    Second = 0;
    Millisecond = 0;
    ColourCode = colour;
    WarningMinutes = warning;
    Description = LeftCharacters(line.mid(FixedFieldsLength), MaxDescriptionLength);
    return true;
}

namespace {

// The date and time of day of the alarm's minute less the warning, which
// borrows at most one hour.
std::pair<QDate, QTime> triggerDateTime(const Talarm& alarm)
{
    QDate d(alarm.Year, alarm.Month, alarm.Day);
    int h = alarm.Hour;
    int m = static_cast<int>(alarm.Minute) - alarm.WarningMinutes;
    // For 0:05 with a warning of 10, m is -5 and becomes 55, h drops to -1 and becomes 23, and the
    // date moves to the day before.
    if (m < 0) {
        m += 60;
        if (--h < 0) {
            h = 23;
            d = d.addDays(-1);
        }
    }
    return {d, QTime(h, m)};
}

} // namespace

QDateTime Talarm::TriggerMoment() const
{
    const auto [d, t] = triggerDateTime(*this);
    return QDateTime(d, t);
}

qint64 Talarm::TriggerWallClock() const
{
    const auto [d, t] = triggerDateTime(*this);
    return WallClockMSecs(d, t);
}

void Talarm::AddMinutes(std::uint16_t n)
{
    // With n at most 60 the sum is at most 59 + 60 = 119, so taking 60 off once is enough.
    Minute = static_cast<std::uint16_t>(Minute + n);
    if (Minute <= 59)
        return;
    Minute = static_cast<std::uint16_t>(Minute - 60);
    Hour = static_cast<std::uint16_t>(Hour + 1);
    if (Hour <= 23)
        return;
    Hour = static_cast<std::uint16_t>(Hour - 24);
    // Reached only past midnight. QDate handles month ends and leap years: 31 December 2024 gives
    // 1 January 2025.
    const QDate next = QDate(Year, Month, Day).addDays(1);
    Year = static_cast<std::uint16_t>(next.year());
    Month = static_cast<std::uint16_t>(next.month());
    Day = static_cast<std::uint16_t>(next.day());
}

} // namespace vexlo
