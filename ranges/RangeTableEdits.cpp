// SPDX-License-Identifier: MIT

#include "ranges/RangeTableEdits.h"

#include <algorithm>

namespace vexlo {

// Keeps the ranges in use packed at the front of a fixed array, with RangeCount as their number.
// Entries past the count are leftovers that the next append overwrites.
bool AppendNewRange(TimeRangeList& table)
{
    if (table.RangeCount < 0 || table.RangeCount >= TimeRangeList::Capacity)
        return false;
    table.Ranges[static_cast<std::size_t>(table.RangeCount)] = NewRange;
    ++table.RangeCount;
    return true;
}

TimeRange* LastRange(TimeRangeList& table)
{
    if (table.RangeCount < 1 || table.RangeCount > TimeRangeList::Capacity)
        return nullptr;
    // Points into the table itself, so changes through it take effect at once.
    return &table.Ranges[static_cast<std::size_t>(table.RangeCount - 1)];
}

void DropLastRange(TimeRangeList& table)
{
    if (table.RangeCount > 0)
        --table.RangeCount;
}

bool DeleteRange(TimeRangeList& table, std::int32_t row)
{
    // An empty row's button must not take the last range with it.
    if (row < 1 || row > table.RangeCount || table.RangeCount > TimeRangeList::Capacity)
        return false;
    const auto first = table.Ranges.begin();
    // With four ranges and row 2, indices 2 and 3 move to 1 and 2, and the count becomes 3.
    std::move(first + row, first + table.RangeCount, first + (row - 1));
    --table.RangeCount;
    return true;
}

} // namespace vexlo
