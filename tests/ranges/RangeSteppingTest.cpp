// SPDX-License-Identifier: MIT

#include "ranges/RangeStepping.h"
#include "ranges/RangeTableEdits.h"
#include "ranges/RangeTimeText.h"
#include "RangeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexlo {

namespace {

using Step = void (*)(TimeRange&);

// Checks the rules for stepping a range, writing its times and editing the table, with plain
// function calls and no dialog. A StepCase holds a range, the function one arrow stands for and
// the range it must give; the test applies the function to a copy and compares. The text cases put
// the editor and list forms of one time side by side. The table tests append, drop and delete
// ranges, checking the count together with the entries below it.
struct StepCase {
    const char* what;
    TimeRange before;
    Step step;
    TimeRange after;
};

constexpr Colour Lime = 0x00FF00;

TEST(RangeStepping, EachArrowFollowsItsRules)
{
    // Minutes move by 5. A carry uses the hour's own step, and that order decides the result: 8 h
    // 55 to 9 h 0 steps the start to 9, which pushes the end to 10, and nothing is left to pull
    // back. Without a carry, 10 h 0 to 10 h 30 becomes 10 h 05, the hour is not below 10, and the
    // start drops to 9 h 05 while the end stays. With an end hour of 0 the same rule gives a start
    // hour of -1, which is not wrapped.
    const std::vector<StepCase> cases = {
        // Plain steps touch one field only.
        {"start minute up", {8, 0, 12, 0, Lime}, StepStartMinuteUp, {8, 5, 12, 0, Lime}},
        {"start minute down", {8, 5, 12, 0, Lime}, StepStartMinuteDown, {8, 0, 12, 0, Lime}},
        {"end minute up", {8, 0, 12, 0, Lime}, StepEndMinuteUp, {8, 0, 12, 5, Lime}},
        {"end hour up", {8, 0, 12, 0, Lime}, StepEndHourUp, {8, 0, 13, 0, Lime}},
        {"start hour up below the end", {8, 30, 12, 0, Lime}, StepStartHourUp, {9, 30, 12, 0, Lime}},

        // A start-hour up step pushes the end hour past it; minutes are not compared.
        {"start hour up onto the end", {9, 0, 10, 30, Lime}, StepStartHourUp, {10, 0, 11, 30, Lime}},
        {"start hour up to 23 pushes the end to 24", {22, 0, 22, 30, Lime}, StepStartHourUp, {23, 0, 24, 30, Lime}},
        {"start hour up wraps before comparing", {23, 0, 0, 10, Lime}, StepStartHourUp, {0, 0, 1, 10, Lime}},
        {"wrapped start leaves a later end alone", {23, 0, 5, 0, Lime}, StepStartHourUp, {0, 0, 5, 0, Lime}},

        // The start minute carries through the start hour's own step.
        {"start minute carry pushes the end", {8, 55, 9, 0, Lime}, StepStartMinuteUp, {9, 0, 10, 0, Lime}},
        {"start minute carry to 23 pushes the end to 24",
         {22, 55, 22, 0, Lime},
         StepStartMinuteUp,
         {23, 0, 24, 0, Lime}},
        {"start minute carry from 23 wraps to 0", {23, 55, 24, 0, Lime}, StepStartMinuteUp, {0, 0, 24, 0, Lime}},
        {"start minute down carry", {8, 0, 12, 0, Lime}, StepStartMinuteDown, {7, 55, 12, 0, Lime}},
        {"start minute down carry wraps the hour", {0, 0, 1, 0, Lime}, StepStartMinuteDown, {23, 55, 1, 0, Lime}},

        // A start-minute up step pulls the start hour back below the end hour.
        {"start pulled back below the end", {10, 0, 10, 30, Lime}, StepStartMinuteUp, {9, 5, 10, 30, Lime}},
        {"start pulled back to -1", {0, 0, 0, 0, Lime}, StepStartMinuteUp, {-1, 5, 0, 0, Lime}},

        // Down steps and end steps never move the other time.
        {"start hour down", {10, 0, 10, 0, Lime}, StepStartHourDown, {9, 0, 10, 0, Lime}},
        {"end hour down below the start", {9, 0, 9, 0, Lime}, StepEndHourDown, {9, 0, 8, 0, Lime}},
        {"end hour down wraps", {9, 0, 0, 0, Lime}, StepEndHourDown, {9, 0, 23, 0, Lime}},
        {"end hour up wraps", {9, 0, 23, 0, Lime}, StepEndHourUp, {9, 0, 0, 0, Lime}},
        {"end minute carry", {9, 0, 10, 55, Lime}, StepEndMinuteUp, {9, 0, 11, 0, Lime}},
        {"end minute carry wraps the hour", {9, 0, 23, 55, Lime}, StepEndMinuteUp, {9, 0, 0, 0, Lime}},
        {"end minute down carry", {9, 0, 0, 0, Lime}, StepEndMinuteDown, {9, 0, 23, 55, Lime}},

        // The hours -1 and 24 step back into the day.
        {"end 24 down", {9, 0, 24, 0, Lime}, StepEndHourDown, {9, 0, 23, 0, Lime}},
        {"end 24 up", {9, 0, 24, 0, Lime}, StepEndHourUp, {9, 0, 0, 0, Lime}},
        {"start -1 down", {-1, 5, 0, 0, Lime}, StepStartHourDown, {23, 5, 0, 0, Lime}},
        {"start -1 up", {-1, 5, 0, 0, Lime}, StepStartHourUp, {0, 5, 1, 0, Lime}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The step changes its argument in place, so it works on a copy and the case stays as
        // written.
        TimeRange range = c.before;
        c.step(range);
        EXPECT_EQ(range, c.after);
    }
}

TEST(RangeTimeText, EditorAndListForms)
{
    struct Case {
        std::int32_t hour, minute;
        QString editor, list;
    };
    // The editor pads the hour to two characters and the list adds one more space, giving " 8 h
    // 00" and "  8 h 00". At hour -1 the editor text is already eight characters long and both
    // forms are the same.
    for (const Case& c : {Case{8, 0, " 8 h 00", "  8 h 00"}, Case{12, 30, "12 h 30", " 12 h 30"},
                          Case{12, 5, "12 h 05", " 12 h 05"}, Case{0, 55, " 0 h 55", "  0 h 55"},
                          Case{24, 0, "24 h 00", " 24 h 00"}, Case{-1, 5, " -1 h 05", " -1 h 05"}}) {
        SCOPED_TRACE(c.list.toStdString());
        EXPECT_EQ(EditorTimeText(c.hour, c.minute), c.editor);
        EXPECT_EQ(ListTimeText(c.hour, c.minute), c.list);
        // The list relies on one width for every time, including the hours -1 and 24.
        EXPECT_EQ(ListTimeText(c.hour, c.minute).size(), 8);
    }
}

TEST(RangeTable, NewRangesStopAtFourAndTheLastIsTheOneEdited)
{
    TimeRangeList table;
    // An empty table has no last range, so callers must expect null.
    EXPECT_EQ(LastRange(table), nullptr);
    for (int n = 1; n <= TimeRangeList::Capacity; ++n) {
        // Has to succeed before LastRange is dereferenced below, hence the ASSERT.
        ASSERT_TRUE(AppendNewRange(table));
        EXPECT_EQ(table.RangeCount, n);
        // The pointer leads into the table itself, so writing through it edits the stored range.
        ASSERT_EQ(LastRange(table), &table.Ranges[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(*LastRange(table), (TimeRange{8, 0, 12, 0, 0x00FFFF}));
        // Marks each range with its position, 1 to 4. It also shows that the next append fills in
        // fresh defaults and does not copy the range before it.
        LastRange(table)->StartHour = n;
    }
    const TimeRangeList full = table;
    // A fifth range is refused, and the refusal must leave the count and all four entries alone.
    EXPECT_FALSE(AppendNewRange(table));
    EXPECT_EQ(table.RangeCount, 4);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(table.Ranges[i], full.Ranges[i]);

    DropLastRange(table);
    EXPECT_EQ(table.RangeCount, 3);
    // The mark 3 shows that the newest range was the one dropped.
    EXPECT_EQ(LastRange(table)->StartHour, 3);
}

TEST(RangeTable, DeletingARowMovesTheLaterRangesDownInOrder)
{
    const TimeRange W{1, 0, 2, 0, 0xFFFFFF}, X{3, 5, 4, 10, 0xFF00FF}, Y{5, 15, 6, 20, 0x0000FF},
        Z{7, 25, 8, 30, 0xFF0000};
    // Rows are numbered from 1. The flag is the expected return value, and left lists the ranges
    // that must remain, in order.
    struct Case {
        const char* what;
        std::int32_t count;
        std::int32_t row;
        bool deletes;
        std::vector<TimeRange> left;
    };
    // Deleting row 2 of four leaves W in place, moves Y to row 2 and Z to row 3, and lowers the
    // count to 3. A row below 1 or above the count returns false and changes nothing.
    const std::vector<Case> cases = {
        {"row 1 of four", 4, 1, true, {X, Y, Z}},
        {"row 2 of four", 4, 2, true, {W, Y, Z}},
        {"row 4 of four", 4, 4, true, {W, X, Y}},
        {"the only range", 1, 1, true, {}},
        {"an empty row below two ranges", 2, 3, false, {W, X}},
        {"the last empty row below three", 3, 4, false, {W, X, Y}},
        {"any row of an empty table", 0, 1, false, {}},
        {"no such row", 4, 0, false, {W, X, Y, Z}},
        {"no such row above", 4, 5, false, {W, X, Y, Z}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeRangeList table;
        // All four entries are filled whatever the count, so those past it hold leftovers. With a
        // count of 2, row 3 contains Y but must still be treated as empty.
        table.Ranges = {W, X, Y, Z};
        table.RangeCount = c.count;
        EXPECT_EQ(DeleteRange(table, c.row), c.deletes);
        // Stops here on a wrong count. Only entries below the count are compared afterwards; what
        // lies past it does not matter.
        ASSERT_EQ(table.RangeCount, static_cast<std::int32_t>(c.left.size()));
        for (std::size_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(table.Ranges[i], c.left[i]) << "row " << i + 1;
    }
}

} // namespace
} // namespace vexlo
