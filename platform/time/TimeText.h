// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <cstdint>

namespace vexlo {

// A time as the editors show it: the hour, " h ", the minute in two digits
// (' 9 h 05', '14 h 30', ' -1 h 05'), with one space in front of an hour below
// 10 unless padHour is false ('9 h 05').
QString EditorTimeText(std::int32_t hour, std::int32_t minute, bool padHour = true);

} // namespace vexlo
