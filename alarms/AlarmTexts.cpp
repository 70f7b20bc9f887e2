// SPDX-License-Identifier: MIT

#include "alarms/AlarmTexts.h"

#include "state/Talarm.h"
#include "state/UpcomingAlarmMarkers.h"

namespace vexlo {

namespace {
QString twoDigits(int value)
{
    // Pads with zeros to at least two places: 5 gives "05" and 30 stays "30".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

QString AlarmNotificationText(const Talarm& alarm)
{
    QString text = QStringLiteral("Alarme %1 h %2 mn").arg(alarm.Hour).arg(twoDigits(alarm.Minute));
    // One minute needs the singular, and a warning of 0 adds nothing to the headline.
    if (alarm.WarningMinutes == 1)
        text += QStringLiteral(" dans 1 minute");
    else if (alarm.WarningMinutes != 0)
        text += QStringLiteral(" dans %1 minutes").arg(alarm.WarningMinutes);
    return text;
}

QString AlarmTitle(const UpcomingAlarmMarkerList& markers)
{
    QString title = QStringLiteral("Quarn");
    // The count decides, not the array: collecting markers resets only the count, so older entries
    // can remain in the slots beyond it.
    if (markers.MarkerCount > 0) {
        const AlarmMarker& first = markers.Markers[0];
        title += QStringLiteral(" %1h%2").arg(first.MarkerHour).arg(twoDigits(first.MarkerMinute));
    }
    return title;
}

QString InitialSnoozeText(int minutes)
{
    return QStringLiteral(" %1 mn").arg(minutes);
}

QString SnoozeText(int minutes)
{
    // The extra blank below 10 keeps the text at six characters: "  5 mn" and " 10 mn".
    return (minutes < 10 ? QStringLiteral("  ") : QStringLiteral(" ")) + QStringLiteral("%1 mn").arg(minutes);
}

} // namespace vexlo
