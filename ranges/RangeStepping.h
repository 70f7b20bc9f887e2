// SPDX-License-Identifier: MIT

#pragma once

#include "state/TimeRangeTable.h"

namespace vexlo {

// What one press of each of the editor's eight arrows does to the range being
// edited. Hours wrap after leaving 0..23; minutes move by 5 and, on wrapping,
// carry into their hour through that hour's own step. Only the two up steps of
// the start look at the other time, and only at the hours: they may push the
// end hour to 24 or pull the start hour back to -1, values that stay as they
// are.
void StepStartHourDown(TimeRange& range);
void StepStartHourUp(TimeRange& range);
void StepStartMinuteDown(TimeRange& range);
void StepStartMinuteUp(TimeRange& range);
void StepEndHourDown(TimeRange& range);
void StepEndHourUp(TimeRange& range);
void StepEndMinuteDown(TimeRange& range);
void StepEndMinuteUp(TimeRange& range);

} // namespace vexlo
