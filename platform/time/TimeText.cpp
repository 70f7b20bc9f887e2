// SPDX-License-Identifier: MIT

#include "platform/time/TimeText.h"

namespace vexlo {

// Pads the minute with a zero but the hour with one space at most: 0 and 7 give ' 0 h 07'.
QString EditorTimeText(std::int32_t hour, std::int32_t minute, bool padHour)
{
    const QString text =
        QString::number(hour) + QStringLiteral(" h ") + QString::number(minute).rightJustified(2, QLatin1Char('0'));
    return padHour && hour < 10 ? QLatin1Char(' ') + text : text;
}

} // namespace vexlo
