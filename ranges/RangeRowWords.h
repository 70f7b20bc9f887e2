// SPDX-License-Identifier: MIT

#pragma once

#include "state/TimeRangeTable.h"

#include <QString>

#include <cstdint>

namespace vexlo {

// A row of the range list as a screen reader says it: "Plage 1, de 9 h 30 à
// 10 h 00, rouge"; the colour is left out when it is none of the eight
// colour-code colours.
QString RangeRowWords(std::int32_t row, const TimeRange& range);
// A row that holds no range: "Plage 3, vide".
QString EmptyRangeRowWords(std::int32_t row);

} // namespace vexlo
