// SPDX-License-Identifier: MIT

#include "platform/time/TimeText.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Checks the editors' time text: minutes take two digits, and padding puts one space before an
// hour below ten, so -1 gives a space and then -1 instead of being fitted to two columns.
TEST(EditorTimeText, HourMinuteWithTheHourPaddedUnlessAskedNotTo)
{
    struct Case {
        int hour, minute;
        bool padHour;
        const char* text;
    };
    const Case cases[] = {
        {9, 5, true, " 9 h 05"},  {14, 30, true, "14 h 30"}, {0, 0, true, " 0 h 00"},   {-1, 5, true, " -1 h 05"},
        {24, 0, true, "24 h 00"}, {9, 5, false, "9 h 05"},   {10, 1, false, "10 h 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EditorTimeText(c.hour, c.minute, c.padHour), QString::fromUtf8(c.text));
    }
}

} // namespace
} // namespace vexlo
