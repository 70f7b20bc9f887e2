// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cstdint>

namespace vexlo {

class Talarm;

// The alarm editor's rules, without its window.

// The editor's title for the moment it opens, e.g. "Vendredi 15 Mars 2024":
// day name and day, then month name and year, each part starting with a
// capital when it starts with a letter a to z.
QString AlarmEditorTitle(const QDateTime& moment, const QLocale& locale);

// A warning as the editor shows it: ' 0 mn', ' 5 mn', '60 mn'.
QString WarningText(std::int32_t minutes);

// Hour and minute steps wrap round within the alarm's date: the hour from 23
// to 0 and back, the minute from 59 to 0 with the hour going up, and back.
void StepAlarmHour(Talarm& alarm, int direction);
void StepAlarmMinute(Talarm& alarm, int direction);
// The warning steps by one and stops at 0 and at 60.
void StepAlarmWarning(Talarm& alarm, int direction);

constexpr std::int32_t MaxWarningMinutes = 60;

// Why the store cannot hold the alarm the editor would add (a date past the
// four digits of its year), or an empty text when it can.
QString AlarmStoreRefusal(const Talarm& alarm);

// The text colour that reads on an alarm colour: white on blue and silver,
// black on the others.
Colour AlarmTextColourOn(Colour fill);

} // namespace vexlo
