// An alarm made, listed and deleted in the real program, as a user does it.

#include "support/FormGeometry.h"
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
    const FormGeometry editorForm("alarms/TForm2.ui");

    // The clock goes on while the editor is open.
    const QRect clockArea(geometry().topLeft(), QSize(180, 180));
    const QImage before = grabScreen(clockArea);
    EXPECT_TRUE(waitUntil([&] { return grabScreen(clockArea) != before; }, 15000, 250));

    // Two hours later than proposed, so that the alarm stays to come; blue;
    // a description.
    clickAt(e + editorForm.upperHalf("SpinH"));
    clickAt(e + editorForm.upperHalf("SpinH"));
    clickAt(e + editorForm.centre("Shape8"));
    const QRect timeBox = editorForm.rect("Edit1").translated(e);
    EXPECT_TRUE(waitUntil([&] { return countOnScreen(timeBox, Blue) > timeBox.width() * timeBox.height() / 2; }))
        << "the time did not turn blue";
    clickAt(e + editorForm.centre("Edit2"));
    type(QStringLiteral("Dentiste"));
    clickAt(e + editorForm.centre("BitBtn4")); // OK
    ASSERT_TRUE(waitUntilClosed(editor)) << "OK did not close the editor";

    chooseMenuItem(ClockMenu::ListeAlarmes);
    const QString list = waitForDialog(QStringLiteral("Vexlo"));
    ASSERT_FALSE(list.isEmpty()) << "the alarm list did not open";
    const QPoint l = windowGeometry(list).topLeft();
    const FormGeometry listForm("alarms/TForm3.ui");

    // The first row: a blue colour frame and dark text in every column.
    const QRect rows = listForm.rect("ListBox1").translated(l);
    const QRect firstRow(rows.topLeft(), QSize(rows.width(), 21));
    const QRect frameArea(rows.topLeft() + QPoint(88, 0), QSize(70, 21));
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
    clickAt(rows.topLeft() + QPoint(300, 10));
    clickAt(l + listForm.centre("Button1")); // "Supprimer ligne sélectionnée"
    EXPECT_TRUE(waitUntil([&] { return countOnScreen(frameArea, Blue) == 0; })) << "the row was not deleted";

    clickAt(l + listForm.centre("BitBtn1")); // OK
    EXPECT_TRUE(waitUntilClosed(list));
}

} // namespace
} // namespace vexlo
