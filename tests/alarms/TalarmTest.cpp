// SPDX-License-Identifier: MIT

#include "state/Talarm.h"
#include "state/TextLength.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Fills the fields directly and checks nothing, so a test can also build an alarm that FromLine
// would refuse, such as one in the year 999. Second and Millisecond keep the values Talarm gives
// them.
Talarm alarmAt(int year, int month, int day, int hour, int minute, int colour = 0, int warning = 0,
               const QString& description = {}, bool active = true)
{
    Talarm a;
    a.Active = active;
    a.Year = static_cast<std::uint16_t>(year);
    a.Month = static_cast<std::uint16_t>(month);
    a.Day = static_cast<std::uint16_t>(day);
    a.Hour = static_cast<std::uint16_t>(hour);
    a.Minute = static_cast<std::uint16_t>(minute);
    a.ColourCode = colour;
    a.WarningMinutes = warning;
    a.Description = description;
    return a;
}

QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

const QString fifty = QStringLiteral("0123456789abcdefghijABCDEFGHIJ0123456789klmnopqrst");
// Fifty characters of which half lie outside the basic plane: 75 UTF-16 units.
const QString fiftyAccentsAndEmoji = QString(25, QChar(0xE9)) + QString::fromUtf8("😀").repeated(25);

struct LineCase {
    const char* name;
    Talarm alarm;
    QString line;
};

// The line has fixed columns: "1202403150930205Dentiste" is flag 1, year 2024, month 03, day 15,
// hour 09, minute 30, colour 2, warning 05, then the description. Numbers are padded with zeros,
// which lets the reader go by position alone.
TEST(AlarmLine, IsWrittenAndReadBackFieldForField)
{
    const LineCase cases[] = {
        {"Dentiste", alarmAt(2024, 3, 15, 9, 30, 2, 5, QStringLiteral("Dentiste")),
         QStringLiteral("1202403150930205Dentiste")},
        {"fired", alarmAt(2024, 3, 15, 9, 30, 2, 5, QStringLiteral("Dentiste"), false),
         QStringLiteral("0202403150930205Dentiste")},
        {"empty description", alarmAt(2025, 1, 1, 0, 0, 7, 60), QStringLiteral("1202501010000760")},
        {"fifty characters", alarmAt(2024, 12, 31, 23, 59, 4, 0, fifty), QStringLiteral("1202412312359400") + fifty},
        {"accents and emoji", alarmAt(2024, 6, 1, 8, 5, 1, 10, fiftyAccentsAndEmoji),
         QStringLiteral("1202406010805110") + fiftyAccentsAndEmoji},
        {"year 1000", alarmAt(1000, 1, 1, 0, 0), QStringLiteral("1100001010000000")},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The longest line here has 66 characters, so the limit of 255 cuts nothing.
        EXPECT_EQ(c.alarm.ToLine(255), c.line);

        Talarm read;
        // The line has no column for seconds or milliseconds. Starting from values other than zero
        // shows that FromLine clears them and does not merely leave them alone.
        read.Second = 42;
        read.Millisecond = 512;
        ASSERT_TRUE(read.FromLine(c.line));
        EXPECT_EQ(read.Active, c.alarm.Active);
        EXPECT_EQ(read.Year, c.alarm.Year);
        EXPECT_EQ(read.Month, c.alarm.Month);
        EXPECT_EQ(read.Day, c.alarm.Day);
        EXPECT_EQ(read.Hour, c.alarm.Hour);
        EXPECT_EQ(read.Minute, c.alarm.Minute);
        EXPECT_EQ(read.Second, 0);
        EXPECT_EQ(read.Millisecond, 0);
        EXPECT_EQ(read.ColourCode, c.alarm.ColourCode);
        EXPECT_EQ(read.WarningMinutes, c.alarm.WarningMinutes);
        EXPECT_EQ(read.Description, c.alarm.Description);
    }
}

// CharacterCount counts whole characters, not UTF-16 units. The mix of accents and emoji takes 75
// units but counts as 50 characters, so its line is 66 long, the same as with plain letters.
TEST(AlarmLine, LengthIsSixteenPlusTheDescriptionInCharacters)
{
    EXPECT_EQ(CharacterCount(alarmAt(2024, 3, 15, 9, 30, 2, 5, QStringLiteral("Dentiste")).ToLine()), 24);
    EXPECT_EQ(CharacterCount(alarmAt(2024, 3, 15, 9, 30).ToLine()), 16);
    EXPECT_EQ(CharacterCount(alarmAt(2024, 3, 15, 9, 30, 0, 0, fifty).ToLine()), 66);
    EXPECT_EQ(CharacterCount(alarmAt(2024, 3, 15, 9, 30, 0, 0, fiftyAccentsAndEmoji).ToLine()), 66);
}

// The limit counts characters over the whole line, fixed columns included. At 19 the 16 columns
// leave room for "ab" and the emoji, although that makes 20 UTF-16 units. At 18 the emoji is left
// out whole, never cut between its two units.
TEST(AlarmLine, IsCutToTheMaximumLengthWithoutSplittingACharacter)
{
    const Talarm a = alarmAt(2024, 3, 15, 9, 30, 2, 5, QString::fromUtf8("ab😀c"));
    // A limit below 16 cuts into the columns themselves: ten characters end after the first digit
    // of the hour.
    EXPECT_EQ(a.ToLine(10), QStringLiteral("1202403150"));
    EXPECT_EQ(a.ToLine(19), QString::fromUtf8("1202403150930205ab😀"));
    EXPECT_EQ(a.ToLine(18), QStringLiteral("1202403150930205ab"));
}

TEST(AlarmLine, AnyFlagButZeroReadsActive)
{
    for (const char* flag : {"1", "0", "X", " "}) {
        SCOPED_TRACE(flag);
        Talarm a;
        // The flag and these fifteen digits make exactly sixteen characters, the shortest line
        // that is accepted; the description is then empty.
        ASSERT_TRUE(a.FromLine(QLatin1String(flag) + QStringLiteral("202403150930205")));
        EXPECT_EQ(a.Active, QLatin1String(flag) != QLatin1String("0"));
    }
}

// Fifty-three characters follow the columns and the last three are dropped. The cut counts
// characters: stopping at 50 UTF-16 units would lose part of the emoji.
TEST(AlarmLine, DescriptionReadBackIsAtMostFiftyCharacters)
{
    Talarm a;
    ASSERT_TRUE(a.FromLine(QStringLiteral("1202403150930205") + fiftyAccentsAndEmoji + QStringLiteral("xyz")));
    EXPECT_EQ(a.Description, fiftyAccentsAndEmoji);
}

TEST(AlarmLine, TextThatIsNotAnAlarmLineIsRefusedAndChangesNothing)
{
    // Apart from the two that are too short or empty, each text has all sixteen columns and one
    // wrong field, so the refusal comes from that field and not from the length.
    const char* refused[] = {
        "",
        "120240315093020",  // fifteen characters
        "12024031509302 5", // a warning that is not a number
        "1202A03150930205", // a year that is not a number
        "1-20403150930205", // a sign is not a digit
        "1202402300930205", // 30 February
        "1202413150930205", // month 13
        "1202403152430205", // hour 24
        "1202403150960205", // minute 60
        "1202403150930261", // warning 61
        "1099912310930205", // year 999
    };
    // These values differ from those in the refused texts, so a field stored before the fault was
    // found would show. With month 13, for example, the year must stay 2030 and not become 2024.
    const Talarm before = alarmAt(2030, 7, 14, 12, 0, 3, 15, QStringLiteral("inchangé"));
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        Talarm a = before;
        EXPECT_FALSE(a.FromLine(QString::fromLatin1(text)));
        // Comparing the written lines covers every field that a line holds in one check; seconds
        // and milliseconds are not part of it.
        EXPECT_EQ(a.ToLine(), before.ToLine());
    }
}

// Writing pads the year 999 to "0999" to keep the later columns in place. Reading is stricter:
// FromLine refuses that same year.
TEST(AlarmLine, YearIsAlwaysFourDigits)
{
    EXPECT_EQ(alarmAt(999, 1, 1, 0, 0).ToLine(), QStringLiteral("1099901010000000"));
    EXPECT_EQ(alarmAt(9999, 12, 31, 23, 59).ToLine(), QStringLiteral("1999912312359000"));
}

struct TriggerCase {
    const char* name;
    Talarm alarm;
    QDateTime expected;
};

// A warning is at most 60 minutes, so borrowing one hour is enough. For 00:10 less 15, the minutes
// become 10 - 15 + 60 = 55, the hour goes from 0 back to 23, and the day from 1 January 2025 to 31
// December 2024.
TEST(Talarm, TriggerMomentIsTheMinuteLessTheWarningWithOneBorrow)
{
    const TriggerCase cases[] = {
        {"across midnight and the year", alarmAt(2025, 1, 1, 0, 10, 0, 15), at(2024, 12, 31, 23, 55)},
        {"60 minutes within the day", alarmAt(2024, 3, 15, 9, 59, 0, 60), at(2024, 3, 15, 8, 59)},
        {"60 minutes from midnight", alarmAt(2024, 3, 15, 0, 0, 0, 60), at(2024, 3, 14, 23, 0)},
        {"into 29 February", alarmAt(2024, 3, 1, 0, 30, 0, 45), at(2024, 2, 29, 23, 45)},
        {"minute equal to the warning", alarmAt(2024, 3, 15, 9, 5, 0, 5), at(2024, 3, 15, 9, 0)},
        {"no warning", alarmAt(2024, 3, 15, 9, 30), at(2024, 3, 15, 9, 30)},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Talarm a = c.alarm;
        // The largest seconds and milliseconds are set to show that they do not reach the result:
        // the expected moments are all whole minutes.
        a.Second = 59;
        a.Millisecond = 999;
        EXPECT_EQ(a.TriggerMoment(), c.expected);
    }
}

struct AddCase {
    const char* name;
    Talarm alarm;
    int minutes;
    QDateTime expected;
};

// Up to 60 minutes are added here, so the sum stays below 120 and one carry is enough. 23:30 plus
// 60 gives 90 minutes, which is minute 30 with one hour carried, and that hour carries into the
// next day.
TEST(Talarm, AddMinutesCarriesOnceIntoTheNextHourAndDay)
{
    const AddCase cases[] = {
        {"one minute into the next year", alarmAt(2024, 12, 31, 23, 59), 1, at(2025, 1, 1, 0, 0)},
        {"sixty minutes past midnight", alarmAt(2024, 3, 15, 23, 30), 60, at(2024, 3, 16, 0, 30)},
        {"into 29 February", alarmAt(2024, 2, 28, 23, 59), 1, at(2024, 2, 29, 0, 0)},
        {"into March", alarmAt(2023, 2, 28, 23, 59), 1, at(2023, 3, 1, 0, 0)},
        {"into the next hour", alarmAt(2024, 3, 15, 9, 59), 1, at(2024, 3, 15, 10, 0)},
        {"sixty minutes exactly", alarmAt(2024, 3, 15, 9, 0), 60, at(2024, 3, 15, 10, 0)},
        {"nothing", alarmAt(2024, 3, 15, 9, 30), 0, at(2024, 3, 15, 9, 30)},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        Talarm a = c.alarm;
        a.AddMinutes(static_cast<std::uint16_t>(c.minutes));
        // The date is rebuilt from the fields, so a carry that stopped at day 32 or month 13 would
        // give an invalid date and not match.
        EXPECT_EQ(QDateTime(QDate(a.Year, a.Month, a.Day), QTime(a.Hour, a.Minute)), c.expected);
    }
}

// Codes 8 and -1 lie just outside the range on either side and give white, as code 0 does. The
// method and the free function must agree on each code.
TEST(Talarm, CodeToColourGivesTheEightColoursAndWhiteOutsideThem)
{
    const std::pair<int, Colour> cases[] = {
        {0, 0xFFFFFF}, {1, 0xFF00FF}, {2, 0x0000FF}, {3, 0xC0C0C0}, {4, 0x00FFFF},  {5, 0x00FF00},
        {6, 0xFFFF00}, {7, 0xFF0000}, {8, 0xFFFFFF}, {9, 0xFFFFFF}, {-1, 0xFFFFFF},
    };
    for (const auto& [code, colour] : cases) {
        SCOPED_TRACE(code);
        Talarm a;
        a.ColourCode = code;
        EXPECT_EQ(a.CodeToColour(), colour);
        EXPECT_EQ(AlarmCodeColour(code), colour);
    }
}

TEST(Talarm, ResetClearsEveryFieldAndLeavesOneSpace)
{
    Talarm a = alarmAt(2024, 3, 15, 9, 30, 2, 5, QStringLiteral("Dentiste"));
    // alarmAt does not set these two, so they are given values here; otherwise their zeros after
    // Reset would prove nothing.
    a.Second = 12;
    a.Millisecond = 345;
    a.Reset();
    EXPECT_FALSE(a.Active);
    // With no negative value among the fields, a sum of 0 means that each one is 0.
    EXPECT_EQ(a.Year + a.Month + a.Day + a.Hour + a.Minute + a.Second + a.Millisecond, 0);
    EXPECT_EQ(a.ColourCode, 0);
    EXPECT_EQ(a.WarningMinutes, 0);
    // Reset leaves a single space, not an empty text, so a check for an empty description does not
    // recognise a reset alarm.
    EXPECT_EQ(a.Description, QStringLiteral(" "));
}

// The flag, colour, warning and description start from values other than the defaults, so a
// SetDateTime that reset the whole alarm would be caught. Unlike FromLine, it takes over the
// seconds and milliseconds it is given.
TEST(Talarm, SetDateTimeFillsTheDateAndTimeOnly)
{
    Talarm a = alarmAt(2000, 1, 1, 0, 0, 6, 45, QStringLiteral("garde"), false);
    a.SetDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 10, 250)));
    EXPECT_EQ(a.Year, 2024);
    EXPECT_EQ(a.Month, 12);
    EXPECT_EQ(a.Day, 31);
    EXPECT_EQ(a.Hour, 23);
    EXPECT_EQ(a.Minute, 59);
    EXPECT_EQ(a.Second, 10);
    EXPECT_EQ(a.Millisecond, 250);
    EXPECT_FALSE(a.Active);
    EXPECT_EQ(a.ColourCode, 6);
    EXPECT_EQ(a.WarningMinutes, 45);
    EXPECT_EQ(a.Description, QStringLiteral("garde"));
}

} // namespace
} // namespace vexlo
