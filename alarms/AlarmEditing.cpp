// SPDX-License-Identifier: MIT

#include "alarms/AlarmEditing.h"

#include "state/AlarmStore.h"
#include "state/Talarm.h"

#include <algorithm>

namespace vexlo {

namespace {

constexpr std::uint16_t HoursPerDay = 24;
constexpr std::uint16_t MinutesPerHour = 60;
constexpr std::int32_t SilverCode = 3;
constexpr std::int32_t BlueCode = 7;

// Only the letters a to z are raised: the title keeps any other first
// character as the locale writes it.
QString withAsciiCapital(QString text)
{
    if (!text.isEmpty() && text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z'))
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString AlarmEditorTitle(const QDateTime& moment, const QLocale& locale)
{
    // The two halves are formatted apart because withAsciiCapital raises just the first character
    // it is given, and the month needs a capital too: "vendredi 15 " and "mars 2024" join as
    // "Vendredi 15 Mars 2024". The space that ends the first pattern separates them.
    return withAsciiCapital(locale.toString(moment, QStringLiteral("dddd dd ")))
           + withAsciiCapital(locale.toString(moment, QStringLiteral("MMMM yyyy")));
}

QString WarningText(std::int32_t minutes)
{
    // Padding widens but never cuts: 5 becomes " 5", while 60 stays as it is.
    return QString::number(minutes).rightJustified(2, QLatin1Char(' ')) + QStringLiteral(" mn");
}

void StepAlarmHour(Talarm& alarm, int direction)
{
    // Adding a whole day before the remainder keeps the sum from going negative: 0 stepped down is
    // 23 % 24 = 23, and 23 stepped up is 48 % 24 = 0. A direction of 0 counts as a step down.
    alarm.Hour = static_cast<std::uint16_t>((alarm.Hour + HoursPerDay + (direction > 0 ? 1 : -1)) % HoursPerDay);
}

void StepAlarmMinute(Talarm& alarm, int direction)
{
    // Must be worked out before Minute is overwritten, since the stepped value no longer tells
    // whether the hour was crossed. From 9:59 a step up gives minute 0 and then hour 10.
    const bool wraps = direction > 0 ? alarm.Minute >= MinutesPerHour - 1 : alarm.Minute == 0;
    alarm.Minute =
        static_cast<std::uint16_t>((alarm.Minute + MinutesPerHour + (direction > 0 ? 1 : -1)) % MinutesPerHour);
    if (wraps)
        StepAlarmHour(alarm, direction);
}

void StepAlarmWarning(Talarm& alarm, int direction)
{
    alarm.WarningMinutes = std::clamp(alarm.WarningMinutes + (direction > 0 ? 1 : -1), 0, MaxWarningMinutes);
}

QString AlarmStoreRefusal(const Talarm& alarm)
{
    // The check runs on a copy marked active, as TForm2::Execute marks the alarm just before
    // storing it, so the line tested has the same state and the caller's alarm is left untouched.
    Talarm added = alarm;
    added.Active = true;
    if (AlarmStore::isAlarmLine(added.ToLine()))
        return {};
    if (alarm.Year > 9999)
        return QStringLiteral("Alarme impossible à enregistrer : sa date dépasse le 31 décembre 9999");
    return QStringLiteral("Alarme impossible à enregistrer");
}

Colour AlarmTextColourOn(Colour fill)
{
    // The caller has a fill colour and not its code, so the two dark fills are recognised by
    // comparing colours.
    const bool dark = fill == AlarmCodeColour(BlueCode) || fill == AlarmCodeColour(SilverCode);
    return dark ? rgbColour(255, 255, 255) : rgbColour(0, 0, 0);
}

} // namespace vexlo
