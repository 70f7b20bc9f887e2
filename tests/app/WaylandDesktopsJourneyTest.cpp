// SPDX-License-Identifier: MIT

// The clock on a Wayland desktop whose X window manager (XWayland's) ignores
// the place a window gives itself and the window opacity property: weston,
// started nested in the test's screen. The program chooses X11 there; the
// drag and the fade are measured on the screen, as a user sees them.

#include "support/DesktopServices.h"
#include "support/QtPrinters.h"
#include "support/RealClock.h"

#include <QRegion>

#include <cstdio>
#include <cstdlib>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// weston's window in the test's screen, under its own title bar.
const QRect WestonArea(0, 0, 1024, 768);

// Where the pointer rests between gestures: inside weston's window, which
// draws the pointer where it last was, and away from the clock, which
// starts at the lower right.
const QPoint Parking(20, 740);

// What weston draws of the pointer there.
const QRegion ParkedPointer(QRect(Parking - QPoint(12, 12), QSize(48, 48)));

// The part of weston's window that differs from the picture, leaving out
// some areas (the pointer, which weston draws).
QRect changedArea(const QImage& before, const QRegion& left = ParkedPointer)
{
    const QImage now = grabScreen(WestonArea);
    QRect changed;
    for (int y = 40; y < WestonArea.height(); ++y)
        for (int x = 0; x < WestonArea.width(); ++x)
            if (!left.contains(QPoint(x, y)) && now.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

void movePointer(const QPoint& to)
{
    xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
}

// How far the disc's pixels stand from the desktop behind them, summed over
// all channels.
long long distanceFromDesktop(const QImage& desktop, const QRect& clock)
{
    const QImage now = grabScreen(clock);
    const QRegion disc(clock.adjusted(8, 8, -8, -8), QRegion::Ellipse);
    long long distance = 0;
    for (const QRect& r : disc)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb a = now.pixel(x - clock.x(), y - clock.y()), b = desktop.pixel(x, y);
                distance += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
    return distance;
}

// One weston for the journeys, started once: the clock on XWayland's display
// as the program chooses it where both are at hand.
class WestonThroughXWayland : public RealClock {
protected:
    static void SetUpTestSuite()
    {
        weston = new Weston;
        if (!weston->start(true))
            return;
        movePointer(Parking);
        // XWayland starts with the first X client.
        QProcess::execute(QStringLiteral("xdpyinfo"), {"-display", weston->xDisplay()});
        QImage previous;
        waitUntil([&] {
            const QImage now = grabScreen(WestonArea);
            const bool settled = !previous.isNull() && now == previous && qGray(now.pixel(512, 400)) != 0;
            previous = now;
            return settled;
        }, 20000, 500);
        desktop = new QImage(previous);
    }
    static void TearDownTestSuite()
    {
        delete weston;
        weston = nullptr;
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(weston && weston->running() && desktop) << "weston did not start";
        extraEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston->runtimeFolder());
        extraEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), Weston::socket());
        extraEnvironment.insert(QStringLiteral("DISPLAY"), weston->xDisplay());
        removedEnvironment << QStringLiteral("QT_QPA_PLATFORM");
    }

    void TearDown() override
    {
        RealClock::TearDown();
        movePointer(Parking);
        // The clock gone from weston's desktop before the next journey.
        if (desktop)
            waitUntil([&] { return changedArea(*desktop).isEmpty(); }, 10000, 200);
    }

    // Starts the clock and answers where it shows in the test's screen.
    QRect showClock()
    {
        launchClock();
        if (HasFatalFailure())
            return {};
        QRect shown;
        EXPECT_TRUE(waitUntil([&] {
            shown = changedArea(*desktop);
            return shown.width() >= 150 && shown.height() >= 150;
        }, 20000)) << "the clock did not appear: " << shown;
        QThread::msleep(500); // its first frame drawn whole
        shown = changedArea(*desktop);
        const int side = qMax(shown.width(), shown.height());
        return QRect(shown.topLeft(), QSize(side, side));
    }

    static Weston* weston;
    static QImage* desktop;
};

Weston* WestonThroughXWayland::weston = nullptr;
QImage* WestonThroughXWayland::desktop = nullptr;

TEST_F(WestonThroughXWayland, ALeftDragMovesTheClockWithThePointer)
{
    const QRect shown = showClock();
    ASSERT_FALSE(HasFailure());
    const QPoint grip = shown.center();
    xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
    for (int i = 1; i <= 10; ++i)
        movePointer(grip + QPoint(-20 * i, -15 * i));
    xdotool({"mouseup", "1"});
    movePointer(Parking);

    QRect moved;
    EXPECT_TRUE(waitUntil([&] {
        moved = changedArea(*desktop);
        return moved.size() == shown.size() && moved.topLeft() == shown.topLeft() + QPoint(-200, -150);
    }, 10000)) << "from " << shown << " the clock went to " << moved;
    std::printf("dragged by (-200, -150): from %d,%d to %d,%d\n", shown.x(), shown.y(), moved.x(), moved.y());
}

TEST_F(WestonThroughXWayland, ThePointerOverTheClockFadesItUntilItLeaves)
{
    const QRect shown = showClock();
    ASSERT_FALSE(HasFailure());
    // The clock's own square (the default size) amid weston's shadow.
    QRect clockArea(QPoint(), QSize(184, 184));
    clockArea.moveCenter(shown.center());
    QThread::msleep(500);
    const long long whole = distanceFromDesktop(*desktop, clockArea);
    ASSERT_GT(whole, 0);

    // Over the rim, where weston's pointer hides little of the disc.
    movePointer(QPoint(clockArea.left() + 8, clockArea.center().y()));
    // At 50 of 255: a fifth of the way from the desktop to the clock.
    double faded = 1.0;
    EXPECT_TRUE(waitUntil([&] {
        faded = double(distanceFromDesktop(*desktop, clockArea)) / double(whole);
        return faded > 0.1 && faded < 0.3;
    })) << "under the pointer the disc stands " << faded << " of the way from the desktop";
    std::printf("under the pointer the disc stands %.3f of the way from the desktop to the clock (50/255 = %.3f)\n",
                faded, 50.0 / 255);

    movePointer(Parking);
    double back = 0.0;
    EXPECT_TRUE(waitUntil([&] {
        back = double(distanceFromDesktop(*desktop, clockArea)) / double(whole);
        return back > 0.95;
    })) << "once the pointer left the disc stands " << back << " of the way";
}

} // namespace
} // namespace vexlo
