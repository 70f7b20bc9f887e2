// SPDX-License-Identifier: MIT

#include "ranges/RangeStepping.h"

namespace vexlo {

namespace {
// Steps a range's times in place, with small helpers that wrap one number and report whether a
// carry is due. Minute steps carry through the public hour steps, so a carried start hour also
// pushes the end hour.
constexpr std::int32_t LastHour = 23;
constexpr std::int32_t MinuteStep = 5;
constexpr std::int32_t LastMinute = 60 - MinuteStep;

void hourDown(std::int32_t& hour)
{
    if (--hour < 0)
        hour = LastHour;
}

void hourUp(std::int32_t& hour)
{
    if (++hour > LastHour)
        hour = 0;
}

// True when the minute wrapped and its hour must follow.
bool minuteDown(std::int32_t& minute)
{
    // Minutes off the 5-minute grid lose their offset on wrapping: 3 goes to -2 and becomes 55.
    minute -= MinuteStep;
    if (minute >= 0)
        return false;
    minute = LastMinute;
    return true;
}

bool minuteUp(std::int32_t& minute)
{
    minute += MinuteStep;
    if (minute <= LastMinute)
        return false;
    minute = 0;
    return true;
}
} // namespace

void StepStartHourDown(TimeRange& range)
{
    hourDown(range.StartHour);
}

void StepStartHourUp(TimeRange& range)
{
    // The wrap comes first: from 23 the start is 0 and pushes only an end at 0.
    hourUp(range.StartHour);
    // Stepping 11 h up with the end at 12 h moves the end to 13 h.
    if (range.StartHour >= range.EndHour)
        range.EndHour = range.StartHour + 1;
}

void StepStartMinuteDown(TimeRange& range)
{
    if (minuteDown(range.StartMinute))
        StepStartHourDown(range);
}

void StepStartMinuteUp(TimeRange& range)
{
    if (minuteUp(range.StartMinute))
        StepStartHourUp(range);
    // After a carry the end is already later, so this acts only without one: 9 h 10 to 9 h 30
    // becomes 8 h 15 to 9 h 30.
    if (range.EndHour <= range.StartHour)
        range.StartHour = range.EndHour - 1;
}

void StepEndHourDown(TimeRange& range)
{
    hourDown(range.EndHour);
}

void StepEndHourUp(TimeRange& range)
{
    hourUp(range.EndHour);
}

void StepEndMinuteDown(TimeRange& range)
{
    if (minuteDown(range.EndMinute))
        StepEndHourDown(range);
}

void StepEndMinuteUp(TimeRange& range)
{
    if (minuteUp(range.EndMinute))
        StepEndHourUp(range);
}

} // namespace vexlo
