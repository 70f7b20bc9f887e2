// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace vexlo {

class Talarm;
struct UpcomingAlarmMarkerList;

// The notification's headline: 'Alarme 7 h 05 mn dans 10 minutes',
// 'Alarme 7 h 05 mn dans 1 minute', 'Alarme 14 h 30 mn'.
QString AlarmNotificationText(const Talarm& alarm);

// The task-bar title: "Quarn", then the time of the first marker, 'Quarn 7h05'.
QString AlarmTitle(const UpcomingAlarmMarkerList& markers);

// The repeat delay as the notification shows it when it opens: " 5 mn".
QString InitialSnoozeText(int minutes);
// The repeat delay after a press of the arrows: '  5 mn', ' 10 mn'.
QString SnoozeText(int minutes);

} // namespace vexlo
