// SPDX-License-Identifier: MIT

#include "ranges/RangeTimeText.h"

namespace vexlo {

namespace {
// The number in decimal, cut to two characters, then filled out in front to
// two characters.
QString twoCharacters(std::int32_t value, QChar fill)
{
    return QString::number(value).left(2).rightJustified(2, fill);
}
} // namespace

QString ListTimeText(std::int32_t hour, std::int32_t minute)
{
    return QLatin1Char(' ') + twoCharacters(hour, QLatin1Char(' ')) + QStringLiteral(" h ")
           + twoCharacters(minute, QLatin1Char('0'));
}

} // namespace vexlo
