// SPDX-License-Identifier: MIT

// An alarm made, listed and deleted in the real program, as a user does it.

#include "support/FormGeometry.h"
#include "support/RealClock.h"

#include <QElapsedTimer>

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

// As xdotool reports it, without the caption's leading spaces.
const QString NotificationTitle = QStringLiteral("ALARME !");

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

// The night the clocks go forward in Paris: 02:59 does not exist on the
// wall clock, which goes from 01:59:59 CET to 03:00:00 CEST.
TEST_F(AlarmJourney, AlarmAtATimeTheClocksSkipShowsInTheTitleAndWaitsForThreeOClock)
{
    // The program's clock is the real one moved by an offset that faketime
    // reads from a file at every reading, so the test can move it on.
    const QString offsetFile = dir.filePath(QStringLiteral("faketime.rc"));
    const auto setClock = [&](const QDateTime& utc) {
        const qint64 offset = utc.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
        writeWholeFile(offsetFile, (offset < 0 ? QByteArray() : QByteArray("+")) + QByteArray::number(offset) + "\n");
    };
    // A minute before the one the editor proposes, to open it in.
    setClock(QDateTime(QDate(2024, 3, 30), QTime(23, 58, 0), Qt::UTC)); // 00:58:00 CET
    extraEnvironment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Paris"));
    extraEnvironment.insert(QStringLiteral("LD_PRELOAD"), fakeTimeLibrary());
    extraEnvironment.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), offsetFile);
    extraEnvironment.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
    // The timers keep the real pace when the clock is moved.
    extraEnvironment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    startClock();

    // The editor proposes 00:59; two hours later with the hour's up arrow.
    chooseMenuItem(ClockMenu::Alarme);
    const QString editor = waitForDialog(QStringLiteral("Vexlo Alarme"));
    ASSERT_FALSE(editor.isEmpty()) << "the alarm editor did not open";
    const QPoint e = windowGeometry(editor).topLeft();
    clickAt(e + QPoint(79 + 9, 57 + 5));
    clickAt(e + QPoint(79 + 9, 57 + 5));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntilClosed(editor));
    EXPECT_TRUE(waitUntil([&] { return windowTitle(window) == QStringLiteral("Quarn 2h59"); }, 10000, 100))
        << windowTitle(window).toStdString();
    // Several ticks of the alarm timer go by without a notification.
    EXPECT_TRUE(waitForDialog(NotificationTitle, 7000).isEmpty()) << "the alarm fired two hours early";

    // Ten seconds before the change.
    setClock(QDateTime(QDate(2024, 3, 31), QTime(0, 59, 50), Qt::UTC));
    QElapsedTimer moved;
    moved.start();
    EXPECT_EQ(windowTitle(window), QStringLiteral("Quarn 2h59"));
    // Measured on the test's own clock: on a busy machine the polling of
    // the windows takes longer than its steps say.
    const QString notification = waitForDialog(NotificationTitle, 60000);
    ASSERT_FALSE(notification.isEmpty()) << "the notification did not appear at 03:00";
    // The offset is written in whole seconds: the program's clock may run up
    // to a second ahead of the moment asked for.
    EXPECT_GE(moved.elapsed(), 9000) << "the alarm fired before 03:00";
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilClosed(notification));
    EXPECT_TRUE(waitUntil([&] { return windowTitle(window) == QStringLiteral("Quarn"); }, 10000, 100))
        << windowTitle(window).toStdString();
}

} // namespace
} // namespace vexlo
