// SPDX-License-Identifier: MIT

#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace vexlo {

// A local date and time as the wall clock shows it, as a count of
// milliseconds in which every day lasts 24 hours, whatever the zone does on
// it. Alarm times are compared this way: a time the clocks skip in spring
// still lies between the times around it, and six hours ahead is six hours
// on the clock's face on the nights the clocks change too.
qint64 WallClockMSecs(const QDate& date, const QTime& time);

// The date and time of day the moment shows, counted as above.
inline qint64 WallClockMSecs(const QDateTime& moment)
{
    return WallClockMSecs(moment.date(), moment.time());
}

} // namespace vexlo
