// SPDX-License-Identifier: MIT

// An alarm set from the menu of the real program, under a window manager:
// its time in the title, then its notification when its minute comes, over
// a clock that was minimised.

#include "support/RealClock.h"
#include "support/WindowManager.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// As xdotool reports it, without the caption's leading spaces.
const QString NotificationTitle = QStringLiteral("ALARME !");

// The second of 10:00 the program's clock starts at.
constexpr int StartSecond = 10;

class AlarmFiringJourney : public RealClock {
protected:
    WindowManager wm;
    QElapsedTimer sinceStart;

    void SetUp() override { ASSERT_TRUE(wm.start()) << "openbox did not start"; }

    // Starts the clock 50 seconds before 10:01 and sets the alarm the editor
    // proposes with OK, the next minute; answers the title that shows it. A
    // minute that has come by the time OK is pressed fires at once and never
    // shows in the title: the start leaves the menu and the editor the time
    // they take on a busy machine under the sanitizers.
    QString startAndSetAlarm()
    {
        sinceStart.start();
        startClock(QStringLiteral("@2024-03-15 10:00:%1").arg(StartSecond, 2, 10, QLatin1Char('0')));
        chooseMenuItem(ClockMenu::Alarme);
        const QString editor = waitForDialog(QStringLiteral("Vexlo Alarme"));
        EXPECT_FALSE(editor.isEmpty()) << "the alarm editor did not open";
        key(QStringLiteral("Return"));
        EXPECT_TRUE(waitUntilClosed(editor));
        QString title;
        // Within a tick of the alarm timer; generous for a busy machine.
        waitUntil([&] { return (title = windowTitle(window)).startsWith(QStringLiteral("Quarn 10h")); }, 20000, 100);
        return title;
    }

    bool clockShown() { return visibleWindows(clock.processId()).contains(window); }

    // Red pixels, smoothed edges included, in the notification: only its
    // alarm text is red. The area reaches above the window, as the position
    // xdotool gives for a framed window may lie below the client's top.
    static int redInHeadline(const QString& notification)
    {
        const QRect client = windowGeometry(notification);
        const QImage panel = grabScreen(client.adjusted(0, -40, 0, 0));
        int red = 0;
        for (int y = 0; y < panel.height(); ++y)
            for (int x = 0; x < panel.width(); ++x) {
                const QRgb p = panel.pixel(x, y);
                red += qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90;
            }
        return red;
    }
};

TEST_F(AlarmFiringJourney, AlarmSetFromTheMenuShowsInTheTitleComesAtItsMinuteAndWarnsAgainLater)
{
    const QString title = startAndSetAlarm();
    // The minute after the one the editor opened in: 10h01, or later on a
    // machine so slow that the editor opened past 10:01:00.
    const QRegularExpressionMatch set = QRegularExpression(QStringLiteral("^Quarn 10h0([1-4])$")).match(title);
    ASSERT_TRUE(set.hasMatch()) << title.toStdString();
    const int minute = set.captured(1).toInt();

    const QString notification = waitForDialog(NotificationTitle, 90000);
    ASSERT_FALSE(notification.isEmpty()) << "the notification did not appear";
    // The program's clock started at 10:00:10 at the earliest at sinceStart's
    // start: its minute cannot have come sooner.
    EXPECT_GE(sinceStart.elapsed(), (60 * minute - StartSecond) * 1000);
    EXPECT_TRUE(waitUntil([&] { return redInHeadline(notification) > 20; }, 10000, 200)) << "no alarm text";

    // "Prévenir à nouveau" holds the focus: tick it, keep the 5 minutes, OK.
    key(QStringLiteral("space"));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilClosed(notification));
    const QString later = QStringLiteral("Quarn 10h%1").arg(minute + 5, 2, 10, QLatin1Char('0'));
    EXPECT_TRUE(waitUntil([&] { return windowTitle(window) == later; }, 10000, 100))
        << windowTitle(window).toStdString() << ", not " << later.toStdString();
}

TEST_F(AlarmFiringJourney, AlarmRestoresTheMinimisedClockAndItsHandsMoveAgain)
{
    startAndSetAlarm();
    chooseMenuItem(ClockMenu::Reduire);
    ASSERT_TRUE(waitUntil([&] { return !clockShown(); }, 10000, 100)) << "the clock was not minimised";

    const QString notification = waitForDialog(NotificationTitle, 90000);
    ASSERT_FALSE(notification.isEmpty()) << "the notification did not appear";
    EXPECT_TRUE(waitUntil([&] { return clockShown(); }, 10000, 100)) << "the clock was not restored";

    const QRect face(geometry().topLeft(), QSize(180, 180));
    const QImage first = grabScreen(face);
    EXPECT_TRUE(waitUntil([&] { return grabScreen(face) != first; }, 10000, 250)) << "the hands stand still";

    key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilClosed(notification));
}

} // namespace
} // namespace vexlo
