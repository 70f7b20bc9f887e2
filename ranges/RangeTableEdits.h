// SPDX-License-Identifier: MIT

#pragma once

#include "state/TimeRangeTable.h"

#include <cstdint>

namespace vexlo {

inline constexpr TimeRange NewRange{8, 0, 12, 0, 0x00FFFF};

// Adds NewRange after the ranges in use. A full table is left as it is and
// answers false.
bool AppendNewRange(TimeRangeList& table);

// The range added last, the one the editor works on; null when there is none.
TimeRange* LastRange(TimeRangeList& table);

// Forgets the range added last.
void DropLastRange(TimeRangeList& table);

// Deletes the range shown in row 1..Capacity; the later ranges move down one
// place and keep their order. A row that shows no range deletes nothing and
// answers false.
bool DeleteRange(TimeRangeList& table, std::int32_t row);

} // namespace vexlo
