// An alarm made, listed and deleted in the real program, as a user does it.

#include "support/RealClock.h"

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Pixels of a colour in a part of the screen.
int countOnScreen(const QRect& area, QRgb colour)
{
    const QImage shot = grabScreen(area);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) == colour;
    return count;
}

constexpr QRgb Blue = qRgb(0, 0, 255);

class AlarmJourney : public RealClock {};

TEST_F(AlarmJourney, AlarmMadeInTheEditorIsListedAndDeleted)
{
    startClock(QStringLiteral("@2024-03-15 10:00:30"));

    chooseMenuItem(ClockMenu::Alarme);
    const QString editor = waitForDialog(QStringLiteral("Vexlo Alarme"));
    ASSERT_FALSE(editor.isEmpty()) << "the alarm editor did not open";
    const QPoint e = windowGeometry(editor).topLeft();

    // The clock goes on while the editor is open.
    const QRect clockArea(geometry().topLeft(), QSize(180, 180));
    const QImage before = grabScreen(clockArea);
    EXPECT_TRUE(waitUntil([&] { return grabScreen(clockArea) != before; }, 15000, 250));

    // Two hours later than proposed, so that the alarm stays to come; blue;
    // a description.
    clickAt(e + QPoint(79 + 9, 57 + 5));
    clickAt(e + QPoint(79 + 9, 57 + 5));
    clickAt(e + QPoint(268 + 10, 96 + 10));
    const QRect timeBox(e + QPoint(96, 56), QSize(52, 22));
    EXPECT_TRUE(waitUntil([&] { return countOnScreen(timeBox, Blue) > 52 * 22 / 2; }))
        << "the time did not turn blue";
    clickAt(e + QPoint(28 + 150, 160 + 11));
    type(QStringLiteral("Dentiste"));
    clickAt(e + QPoint(212 + 46, 220 + 16));
    ASSERT_TRUE(waitUntilClosed(editor)) << "OK did not close the editor";

    chooseMenuItem(ClockMenu::ListeAlarmes);
    const QString list = waitForDialog(QStringLiteral("Vexlo"));
    ASSERT_FALSE(list.isEmpty()) << "the alarm list did not open";
    const QPoint l = windowGeometry(list).topLeft();

    // The first row: a blue colour frame and dark text in every column.
    const QRect firstRow(l + QPoint(0, 45), QSize(456, 21));
    const QRect frameArea(l + QPoint(88, 45), QSize(70, 21));
    EXPECT_TRUE(waitUntil([&] { return countOnScreen(frameArea, Blue) > 100; })) << "no blue frame in the list";
    const QImage row = grabScreen(firstRow);
    for (const auto& [from, to] : {std::pair{4, 50}, std::pair{50, 90}, std::pair{160, 220}}) {
        int ink = 0;
        for (int y = 0; y < row.height(); ++y)
            for (int x = from; x < to; ++x)
                ink += qGray(row.pixel(x, y)) < 80;
        EXPECT_GT(ink, 10) << "no text between x " << from << " and " << to;
    }

    // Select the row, delete it: the list is empty again.
    clickAt(l + QPoint(300, 45 + 10));
    clickAt(l + QPoint(6 + 85, 228 + 10));
    EXPECT_TRUE(waitUntil([&] { return countOnScreen(frameArea, Blue) == 0; })) << "the row was not deleted";

    clickAt(l + QPoint(316 + 42, 224 + 14));
    EXPECT_TRUE(waitUntilClosed(list));
}

} // namespace
} // namespace vexlo
