// SPDX-License-Identifier: MIT

#include "platform/time/WallClock.h"

namespace vexlo {

// Uses no zone: 23:00 and 01:00 the next day always lie 7200000 apart.
qint64 WallClockMSecs(const QDate& date, const QTime& time)
{
    constexpr qint64 MSecsPerDay = 24 * 3600 * 1000;
    return date.toJulianDay() * MSecsPerDay + time.msecsSinceStartOfDay();
}

} // namespace vexlo
