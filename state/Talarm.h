// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace vexlo {

// The eight alarm colours, by colour code 0..7.
Colour AlarmCodeColour(std::int32_t code);

// One alarm while a part of the program works on it. Stored, an alarm is its
// line: "1" or "0" (active or fired), the year in four digits, month, day,
// hour and minute in two digits each, the colour code in one digit, the
// warning in two digits, then the description, e.g. "1202403150930205Dentiste".
// Seconds are never kept.
class Talarm {
public:
    static constexpr int MaxDescriptionLength = 50;
    static constexpr int FixedFieldsLength = 16;

    bool Active = false;
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t Second = 0;
    std::uint16_t Millisecond = 0;
    std::int32_t ColourCode = 0;
    std::int32_t WarningMinutes = 0;
    QString Description;

    // Every field zero, not active, the description a single space.
    void Reset();
    // Date and time fields from a local moment; nothing else changes.
    void SetDateTime(const QDateTime& moment);
    // The colour of ColourCode; white for a code outside 0..7.
    Colour CodeToColour() const;
    // The stored line, cut to maxLength characters.
    QString ToLine(int maxLength = 255) const;
    // Every field from a stored line; Second and Millisecond become 0. A text
    // that is not an alarm line (shorter than the fixed fields, a field that is
    // not a number, a date that does not exist) answers false and leaves the
    // record as it was. So does a field outside its range (a month of 13, an
    // hour of 24, a warning above 60, a year before 1000), which the program
    // never writes.
    bool FromLine(const QString& line);
    // The local moment the alarm fires: its minute less the warning.
    QDateTime TriggerMoment() const;
    // The same date and time of day as a wall-clock count (WallClockMSecs),
    // which exists on every night: a time the clocks skip is no invalid
    // moment, only one that the next tick's time is not before.
    qint64 TriggerWallClock() const;
    // Moves date and time n minutes forward, n from 0 to 60.
    void AddMinutes(std::uint16_t n);
};

} // namespace vexlo
