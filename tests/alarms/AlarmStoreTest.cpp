// SPDX-License-Identifier: MIT

#include "state/AlarmStore.h"
#include "state/ClockState.h"
#include "state/Talarm.h"
#include "support/QtPrinters.h"
#include "StoreLines.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

using testing::storeLines;

// Checks the store of alarm lines as an ordered Qt list model: where a line is inserted, what
// replacing and removing do to the rows, and which texts are refused. A line has fixed columns:
// one digit for active, eight for the date, four for the time, one for the colour and two for the
// warning, then the description. The tests feed such lines in and mostly compare the whole content
// through storeLines, with signal spies where attached views must hear of a change. No store is
// shared between tests.
TEST(AlarmStore, ExistsEmptyFromStartBesideTwoSeparateRecords)
{
    ClockState state;
    ASSERT_NE(state.Alarms, nullptr);
    EXPECT_EQ(state.Alarms->count(), 0);
    EXPECT_EQ(state.Alarms->rowCount(), 0);
    ASSERT_NE(state.EditAlarm, nullptr);
    ASSERT_NE(state.ScanAlarm, nullptr);
    EXPECT_NE(state.EditAlarm.get(), state.ScanAlarm.get());
    EXPECT_EQ(state.EditAlarm->Year, 0);
    EXPECT_EQ(state.EditAlarm->Description, QString());
}

struct OrderCase {
    const char* name;
    QStringList added;
    QStringList expected;
};

// Since the columns run from date to description, comparing the texts also orders the alarms by
// time. Ignoring case matters in the third case: by character code "Dentiste B" would come before
// "dentiste", because capitals have lower codes. In the last case the lines differ in case alone,
// so a new line must go in behind those it equals.
TEST(AlarmStore, AddedLinesTakeTheirPlaceInTextOrder)
{
    const OrderCase cases[] = {
        {"an earlier alarm added later goes first",
         {"1202403151000000Réunion", "1202403160800000Train", "1202403150930205Dentiste"},
         {"1202403150930205Dentiste", "1202403151000000Réunion", "1202403160800000Train"}},
        {"same minute: colour, then warning, then description",
         {"1202403150930310b", "1202403150930205b", "1202403150930210b", "1202403150930205a"},
         {"1202403150930205a", "1202403150930205b", "1202403150930210b", "1202403150930310b"}},
        {"letters compared without regard to case",
         {"1202403150930205dentiste", "1202403150930205CARDIO", "1202403150930205Dentiste B"},
         {"1202403150930205CARDIO", "1202403150930205dentiste", "1202403150930205Dentiste B"}},
        {"equal lines keep the order they came in",
         {"1202403150930205Dentiste", "1202403150930205DENTISTE", "1202403150930205dentiste"},
         {"1202403150930205Dentiste", "1202403150930205DENTISTE", "1202403150930205dentiste"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmStore store;
        for (const QString& line : c.added)
            EXPECT_GE(store.add(line), 0);
        EXPECT_EQ(storeLines(store), c.expected);
    }
}

TEST(AlarmStore, AddAnswersTheRowAndTellsTheViews)
{
    AlarmStore store;
    store.add(QStringLiteral("1202403151000000"));
    store.add(QStringLiteral("1202403151200000"));
    // The spy is attached after the first two additions, so it counts only the third. Argument 1
    // of rowsInserted is the first new row, which must agree with the row add returns: 11:00 falls
    // between 10:00 and 12:00, at row 1.
    QSignalSpy inserted(&store, &QAbstractItemModel::rowsInserted);
    EXPECT_EQ(store.add(QStringLiteral("1202403151100000")), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(store.data(store.index(1)).toString(), QStringLiteral("1202403151100000"));
    EXPECT_EQ(store.rowCount(), 3);
}

// Clearing the active digit makes the text sort before the other lines, yet the line must stay at
// row 1. A replacement is therefore a change in place, announced by dataChanged, and not a removal
// followed by a new insertion.
TEST(AlarmStore, ReplacedLineKeepsItsRowAndRepaintsIt)
{
    AlarmStore store;
    for (const char* line : {"1202403150800000", "1202403150930205Dentiste", "1202403151000000"})
        store.add(QString::fromLatin1(line));
    QSignalSpy changed(&store, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(store.replace(1, QStringLiteral("0202403150930205Dentiste")));
    EXPECT_EQ(storeLines(store), (QStringList{"1202403150800000", "0202403150930205Dentiste", "1202403151000000"}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
}

TEST(AlarmStore, AddAfterAFiredLineKeepsTheActiveLinesInOrder)
{
    // The fired line stays where its alarm stood, among later active lines.
    AlarmStore store;
    for (const char* line :
         {"1202403150800000", "1202403150900000", "1202403151000000", "1202403151100000", "1202403151200000"})
        store.add(QString::fromLatin1(line));
    // From here the list is no longer sorted as a whole, because a line starting with 0 compares
    // lower than its active neighbours. A plain binary search that met this middle row first would
    // put 08:30 behind it, instead of at row 1.
    ASSERT_TRUE(store.replace(2, QStringLiteral("0202403151000000")));
    store.add(QStringLiteral("1202403150830000"));
    store.add(QStringLiteral("1202403151130000"));
    EXPECT_EQ(storeLines(store),
              (QStringList{"1202403150800000", "1202403150830000", "1202403150900000", "0202403151000000",
                           "1202403151100000", "1202403151130000", "1202403151200000"}));
}

TEST(AlarmStore, RemoveMovesTheLaterLinesUp)
{
    AlarmStore store;
    for (const char* line : {"1202403150800000", "1202403150900000", "1202403151000000"})
        store.add(QString::fromLatin1(line));
    // Views rely on rowsRemoved to drop the right row; its argument 1 is the first row removed,
    // counted before the later lines move up.
    QSignalSpy removed(&store, &QAbstractItemModel::rowsRemoved);
    store.remove(1);
    EXPECT_EQ(storeLines(store), (QStringList{"1202403150800000", "1202403151000000"}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
}

TEST(AlarmStore, WrongIndicesAndTextsThatAreNotAlarmLinesChangeNothing)
{
    AlarmStore store;
    store.add(QStringLiteral("1202403150930205Dentiste"));
    // The third text stops after the colour, two characters short of the fixed part. Read in
    // columns, the year 10000 text gives year 1000 and month 00. The last description has 51
    // characters, one more than the longest that HoldsWhatTheRecordWrites stores.
    const QStringList refused = {
        QString(),
        QStringLiteral("pas une alarme"),
        QStringLiteral("12024031509302"),
        QStringLiteral("1202402300930205"),  // 30 February
        QStringLiteral("11000001010000000"), // year 10000
        QStringLiteral("X202403150930205"),  // a flag the program never writes
        QStringLiteral("1202403150930205") + QString(51, QLatin1Char('d')),
    };
    for (const QString& text : refused) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(store.add(text), -1);
        // Row 0 exists, so it is the text alone that makes replace refuse.
        EXPECT_FALSE(store.replace(0, text));
    }
    // Here the text is valid and the row is wrong: with one line stored, row 1 is just past the
    // end. Removing row -1 must do nothing, as that is what a failed indexOf passes on.
    EXPECT_FALSE(store.replace(1, QStringLiteral("1202403150930205")));
    EXPECT_FALSE(store.replace(-1, QStringLiteral("1202403150930205")));
    store.remove(1);
    store.remove(-1);
    EXPECT_EQ(store.line(1), QString());
    EXPECT_EQ(store.line(-1), QString());
    EXPECT_EQ(storeLines(store), QStringList{"1202403150930205Dentiste"});
}

TEST(AlarmStore, HoldsWhatTheRecordWrites)
{
    // A line made by the record, even at the last minute of year 9999, is
    // stored; the minute after it would need a fifth digit and is refused.
    Talarm a;
    a.Reset();
    a.Active = true;
    a.SetDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59)));
    // Fifty characters outside ASCII take 100 bytes in UTF-8, so accepting them shows that the
    // limit counts characters and not bytes.
    a.Description = QString(50, QChar(0xE9));
    AlarmStore store;
    EXPECT_EQ(store.add(a.ToLine()), 0);
    a.AddMinutes(1);
    EXPECT_EQ(store.add(a.ToLine()), -1);
    EXPECT_EQ(store.count(), 1);
}

} // namespace
} // namespace vexlo
