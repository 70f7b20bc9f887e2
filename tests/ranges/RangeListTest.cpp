// SPDX-License-Identifier: MIT

#include "platform/paint/Canvas.h"
#include "ranges/RangeCommands.h"
#include "ranges/TForm8.h"
#include "render/FrameComposer.h"
#include "support/ClockFixture.h"

#include "RangeTestSupport.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Opens the real list dialog, clicks its buttons and compares the four rows on show with the range
// table. A test fills the table with holdRanges, opens the dialog through openList, and inside the
// modal loop alternates pressDelete with rows(). The table and the dialog last for the whole test,
// so deletions carry over to later openings. Each body has to close the list itself, because
// ListTimeRanges returns only then. The last test goes on to the drawn dial, comparing a frame
// made after a deletion with one that never had the range.
constexpr Colour ButtonFace = static_cast<Colour>(0xFF00000Fu);
// Y starts at hour -1 and Z ends at hour 24, both values that stepping can produce, so the list
// must show hours outside 0 to 23.
const TimeRange W{8, 0, 12, 0, 0xFFFFFF}, X{13, 5, 14, 30, 0xFF00FF}, Y{-1, 5, 0, 0, 0x00FF00},
    Z{22, 55, 24, 0, 0xFF0000};

// What one row of the list shows.
struct RowView {
    QString start, end;
    QRgb colour;
    // Lets whole vectors of rows be compared in one EXPECT_EQ.
    bool operator==(const RowView&) const = default;
};

// Used by the test framework to print rows that differ. The stream is put back to decimal so that
// later numbers are not printed in hex.
std::ostream& operator<<(std::ostream& os, const RowView& r)
{
    return os << "'" << r.start.toStdString() << "' à '" << r.end.toStdString() << "' " << std::hex << r.colour
              << std::dec;
}

// The rows W, X, Y and Z are listed as.
const RowView ShownW{"  8 h 00", " 12 h 00", qRgb(255, 255, 255)};
// Times are eight characters wide: two-digit hours get one leading space and one-digit hours get
// two.
const RowView ShownX{" 13 h 05", " 14 h 30", qRgb(255, 0, 255)};
const RowView ShownY{" -1 h 05", "  0 h 00", qRgb(0, 255, 0)};
// Z is stored as 0xFF0000 with blue in the high byte, while qRgb takes red first. It is the one
// colour of the four that would look different if the bytes were not swapped.
const RowView ShownZ{" 22 h 55", " 24 h 00", qRgb(0, 0, 255)};

class RangeList : public ::testing::Test {
protected:
    ClockState state = makeClock(180);
    TForm8 list{state};

    // Replaces the table's contents and takes at most four ranges. Entries past the new count keep
    // their old values, and an open dialog is not told, so its rows stay as they were until the
    // next rewrite.
    void holdRanges(std::initializer_list<TimeRange> ranges)
    {
        state.TimeRangeTable.RangeCount = 0;
        for (const TimeRange& r : ranges)
            state.TimeRangeTable.Ranges[static_cast<std::size_t>(state.TimeRangeTable.RangeCount++)] = r;
    }

    template <typename T>
    T* control(const QString& name)
    {
        T* found = list.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // The four rows as the screen shows them; the colour is the middle of the
    // colour box as painted.
    std::vector<RowView> rows()
    {
        std::vector<RowView> out;
        for (int i = 1; i <= 4; ++i) {
            // Panel1 is the heading, so row i has its box in Panel(i + 1) and its times in Edit(2i
            // - 1) and Edit(2i). Row 3 is Panel4, Edit5 and Edit6.
            QFrame* box = control<QFrame>(QStringLiteral("Panel%1").arg(i + 1));
            out.push_back({control<QLineEdit>(QStringLiteral("Edit%1").arg(2 * i - 1))->text(),
                           control<QLineEdit>(QStringLiteral("Edit%1").arg(2 * i))->text(),
                           box->grab().toImage().pixel(box->width() / 2, box->height() / 2)});
        }
        return out;
    }

    // A null QString equals the empty text of a cleared field, and the box falls back to the
    // button face colour.
    static RowView emptyRow() { return {QString(), QString(), ResolveColour(ButtonFace)}; }

    // Rows count from 1 to 4, as they do in the button names.
    void pressDelete(int row)
    {
        QTest::mouseClick(control<QPushButton>(QStringLiteral("Button%1").arg(row)), Qt::LeftButton);
    }

    void openList(const std::function<void()>& whileOpen)
    {
        whileModal(list, whileOpen, [&] { ListTimeRanges(list); });
    }
};

TEST_F(RangeList, OpensAtItsPlaceListingEveryRangeInOrder)
{
    holdRanges({W, X, Y, Z});
    openList([&] {
        EXPECT_EQ(list.pos(), QPoint(256, 130));
        EXPECT_EQ(list.size(), QSize(361, 239));
        EXPECT_EQ(list.windowTitle(), "Vexlo Liste des plages horaires");
        EXPECT_EQ(control<QLabel>("Panel1")->text(), "Liste des plages horaires");
        EXPECT_EQ(rows(), (std::vector<RowView>{ShownW, ShownX, ShownY, ShownZ}));
        QTest::mouseClick(control<QPushButton>("BitBtn1"), Qt::LeftButton);
    });

    // Each opening rewrites the rows from the table.
    holdRanges({Z});
    // Rows 2 to 4 held X, Y and Z at the first opening, so anything not cleared would show here.
    openList([&] {
        EXPECT_EQ(rows(), (std::vector<RowView>{ShownZ, emptyRow(), emptyRow(), emptyRow()}));
        list.close();
    });
}

TEST_F(RangeList, SupprimerDeletesItsRowsRangeAndMovesTheLaterOnesUp)
{
    holdRanges({W, X, Y, Z});
    openList([&] {
        // Each row number refers to the list as it stands after the previous deletion. Removing X
        // brings Z up to row 3, so the next press deletes Z and not Y, and the last press removes
        // W.
        pressDelete(2);
        EXPECT_EQ(rows(), (std::vector<RowView>{ShownW, ShownY, ShownZ, emptyRow()}));
        pressDelete(3);
        EXPECT_EQ(rows(), (std::vector<RowView>{ShownW, ShownY, emptyRow(), emptyRow()}));
        pressDelete(1);
        EXPECT_EQ(rows(), (std::vector<RowView>{ShownY, emptyRow(), emptyRow(), emptyRow()}));
        list.close();
    });
    // Closing keeps the deletions.
    ASSERT_EQ(state.TimeRangeTable.RangeCount, 1);
    EXPECT_EQ(state.TimeRangeTable.Ranges[0], Y);
}

TEST_F(RangeList, SupprimerInTheLastRowOfFourKeepsTheFirstThree)
{
    holdRanges({W, X, Y, Z});
    openList([&] {
        pressDelete(4);
        EXPECT_EQ(rows(), (std::vector<RowView>{ShownW, ShownX, ShownY, emptyRow()}));
        list.close();
    });
    EXPECT_EQ(state.TimeRangeTable.RangeCount, 3);
}

TEST_F(RangeList, AnEmptyRowsButtonDeletesNothing)
{
    holdRanges({W, X});
    openList([&] {
        for (int row : {3, 4}) {
            SCOPED_TRACE(row);
            pressDelete(row);
            EXPECT_EQ(state.TimeRangeTable.RangeCount, 2);
            EXPECT_EQ(rows(), (std::vector<RowView>{ShownW, ShownX, emptyRow(), emptyRow()}));
        }
        // Empties the table behind the open list. Row 1 still shows W, yet the press must go by
        // the table, delete nothing and clear the rows.
        holdRanges({});
        pressDelete(1);
        EXPECT_EQ(state.TimeRangeTable.RangeCount, 0);
        EXPECT_EQ(rows(), (std::vector<RowView>(4, emptyRow())));
        list.close();
    });
}

TEST_F(RangeList, TypedTextIsDiscardedAtTheNextRewrite)
{
    holdRanges({W, X});
    openList([&] {
        QLineEdit* start = control<QLineEdit>("Edit1");
        QLineEdit* emptyEnd = control<QLineEdit>("Edit8");
        start->selectAll();
        QTest::keyClicks(start, "7 h 00");
        QTest::keyClicks(emptyEnd, "abc");
        // Confirms that the typing arrived; otherwise the rewrite below would prove nothing.
        EXPECT_EQ(start->text(), "7 h 00");
        pressDelete(4); // an empty row: nothing deleted, every row rewritten
        EXPECT_EQ(rows(), (std::vector<RowView>{ShownW, ShownX, emptyRow(), emptyRow()}));
        // Typed after the rewrite and left there at closing, so the second opening has to discard
        // it as well.
        QTest::keyClicks(start, "x");
        list.close();
    });
    // Typed text never reaches the table.
    EXPECT_EQ(state.TimeRangeTable.Ranges[0], W);
    openList([&] {
        EXPECT_EQ(control<QLineEdit>("Edit1")->text(), ShownW.start);
        list.close();
    });
}

TEST_F(RangeList, AFrameComposedAfterADeletionNoLongerShowsTheRange)
{
    holdRanges({W, Y});
    // A fixed moment keeps the rest of the dial the same in both states, so the range is what can
    // differ between the frames.
    const QDateTime moment(QDate(2026, 12, 12), QTime(15, 20, 7));
    ClockState onlyW = makeClock(180);
    onlyW.TimeRangeTable.RangeCount = 1;
    onlyW.TimeRangeTable.Ranges[0] = W;
    ComposeFrame(onlyW, moment);

    openList([&] {
        ComposeFrame(state, moment);
        // Shows that Y really was drawn, without which the comparison after the deletion could
        // pass for no reason.
        EXPECT_GT(countColour(state.FrameBitmap, 0x00FF00, state.FrameBitmap.rect()), 100);
        pressDelete(2);
        ComposeFrame(state, moment);
        // Compares the whole bitmap, so any trace of the arc left behind fails the test.
        EXPECT_EQ(state.FrameBitmap, onlyW.FrameBitmap);
        list.close();
    });
}

} // namespace
} // namespace vexlo
