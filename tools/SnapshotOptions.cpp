// SPDX-License-Identifier: MIT

#include "tools/SnapshotOptions.h"

#include "state/ClockSettings.h"

#include <QRegularExpression>

namespace vexlo {

namespace {

// Turns the snapshot tool's command line into a filled SnapshotOptions, or into an error message.
// ParseSnapshotArguments walks the arguments as name and value pairs, and hands range and marker
// values to the helpers here. Those helpers cut off an optional colour first and then read the
// clock times, writing straight into the caller's fields and answering false on bad text. Required
// options are checked after the whole line is read, so the options may come in any order.
constexpr Colour White = 0xFFFFFF;

// "H:MM" with an optional minus sign on the hour.
bool parseClockTime(const QString& text, std::int32_t& hour, std::int32_t& minute)
{
    // Static, so the pattern is built once. Minutes need two digits: "7:05" matches, "7:5" does
    // not.
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    hour = m.captured(1).toInt();
    minute = m.captured(2).toInt();
    // The outputs are already overwritten when this answers false, so a caller must not use them
    // then. Hours -1 and 24 pass, reaching past either end of the day.
    return hour >= -1 && hour <= 24 && minute >= 0 && minute <= 59;
}

// "WHAT[,COLOUR]": the colour is written like a settings value.
bool splitColour(const QString& text, QString& what, Colour& colour)
{
    // Splits at the first comma; anything after it, even another comma, goes to the colour parser.
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    what = comma < 0 ? text : text.left(comma);
    colour = White;
    if (comma < 0)
        return true;
    return ParseSettingsInteger(text.mid(comma + 1).trimmed(), colour);
}

bool parseRange(const QString& text, TimeRange& range)
{
    QString span;
    if (!splitColour(text, span, range.RangeColour))
        return false;
    // "8:00-9:30" gives two parts. "-1:30-6:00" gives "", "1:30" and "6:00", so the minus is put
    // back before parsing and the start hour becomes -1. A negative end hour, as in "8:00--1:00",
    // leaves the empty part in the middle and is refused.
    const QStringList ends = span.split(QLatin1Char('-'));
    // A start hour of -1 adds one more dash in front.
    if (ends.size() == 3 && ends[0].isEmpty())
        return parseClockTime(QLatin1Char('-') + ends[1], range.StartHour, range.StartMinute)
               && parseClockTime(ends[2], range.EndHour, range.EndMinute);
    return ends.size() == 2 && parseClockTime(ends[0], range.StartHour, range.StartMinute)
           && parseClockTime(ends[1], range.EndHour, range.EndMinute);
}

// Stricter than parseClockTime: a marker's hour must lie within one day, so -1 and 24 are refused.
bool parseMarker(const QString& text, AlarmMarker& marker)
{
    QString time;
    return splitColour(text, time, marker.MarkerColour) && parseClockTime(time, marker.MarkerHour, marker.MarkerMinute)
           && marker.MarkerHour >= 0 && marker.MarkerHour <= 23;
}

} // namespace

QString SnapshotUsage()
{
    return QStringLiteral(
        "usage: vexlo-snapshot [--ini FILE] --at \"YYYY-MM-DD hh:mm:ss\" --out FRAME.png [--face FACE.png]\n"
        "                      [--range \"H:MM-H:MM[,COLOUR]\"]... [--marker \"H:MM[,COLOUR]\"]... [--scale N]\n"
        "  up to 4 ranges and 8 markers; COLOUR is decimal or hexadecimal 0x00BBGGRR, white by default;\n"
        "  N is the device pixel ratio drawn at, from 1 to 4 (1 by default)");
}

std::optional<SnapshotOptions> ParseSnapshotArguments(const QStringList& arguments, QString& error)
{
    SnapshotOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        // Runs before the name is looked at, so a lone unknown argument at the end is also
        // reported as needing a value.
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(name);
            return std::nullopt;
        }
        const QString value = arguments[++i];
        if (name == QLatin1String("--ini")) {
            options.iniPath = value;
        } else if (name == QLatin1String("--at")) {
            options.at = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!options.at.isValid()) {
                error = QStringLiteral("--at wants \"YYYY-MM-DD hh:mm:ss\", not \"%1\"").arg(value);
                return std::nullopt;
            }
        } else if (name == QLatin1String("--out")) {
            options.framePath = value;
        } else if (name == QLatin1String("--scale")) {
            bool isNumber = false;
            options.scale = value.toDouble(&isNumber);
            if (!isNumber || !(options.scale >= 1.0 && options.scale <= 4.0)) {
                error = QStringLiteral("--scale wants a ratio from 1 to 4, not \"%1\"").arg(value);
                return std::nullopt;
            }
        } else if (name == QLatin1String("--face")) {
            options.facePath = value;
        } else if (name == QLatin1String("--range")) {
            TimeRangeList& list = options.ranges;
            // Must come before the parse, which writes directly into the slot at index RangeCount.
            if (list.RangeCount >= TimeRangeList::Capacity) {
                error = QStringLiteral("at most %1 ranges").arg(TimeRangeList::Capacity);
                return std::nullopt;
            }
            if (!parseRange(value, list.Ranges[static_cast<std::size_t>(list.RangeCount)])) {
                error = QStringLiteral("--range wants \"H:MM-H:MM[,COLOUR]\", not \"%1\"").arg(value);
                return std::nullopt;
            }
            // Counted after a successful parse, so the count covers complete entries and repeated
            // options keep their order.
            ++list.RangeCount;
        } else if (name == QLatin1String("--marker")) {
            UpcomingAlarmMarkerList& list = options.markers;
            if (list.MarkerCount >= UpcomingAlarmMarkerList::Capacity) {
                error = QStringLiteral("at most %1 markers").arg(UpcomingAlarmMarkerList::Capacity);
                return std::nullopt;
            }
            if (!parseMarker(value, list.Markers[static_cast<std::size_t>(list.MarkerCount)])) {
                error = QStringLiteral("--marker wants \"H:MM[,COLOUR]\", not \"%1\"").arg(value);
                return std::nullopt;
            }
            ++list.MarkerCount;
        } else {
            error = QStringLiteral("unknown argument %1").arg(name);
            return std::nullopt;
        }
    }
    // A default QDateTime is invalid, which is how a missing --at shows up here.
    if (!options.at.isValid()) {
        error = QStringLiteral("--at is required");
        return std::nullopt;
    }
    // Also catches --out given with an empty value.
    if (options.framePath.isEmpty()) {
        error = QStringLiteral("--out is required");
        return std::nullopt;
    }
    return options;
}

} // namespace vexlo
