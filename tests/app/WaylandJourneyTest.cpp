// SPDX-License-Identifier: MIT

// The clock in a Wayland session (weston, started by the test, with XWayland):
// it runs natively on Wayland, and through XWayland when the user asks for
// X11.

#include "support/DesktopServices.h"
#include "support/QtPrinters.h"
#include "support/NestedScreen.h"
#include "support/RealClock.h"

#include <QRegion>

#include <cstdio>
#include <cstdlib>

namespace vexlo {
namespace {

using namespace vexlo::testing;

class WaylandJourney : public RealClock {
protected:
    Weston weston;

    virtual bool nested() const { return false; }

    void SetUp() override
    {
        ASSERT_TRUE(weston.start(nested())) << "weston did not start";
        extraEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), weston.runtimeFolder());
        extraEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), Weston::socket());
        // The platform is the program's own choice here.
        removedEnvironment << QStringLiteral("QT_QPA_PLATFORM");
    }

    void TearDown() override
    {
        RealClock::TearDown();
        qputenv("DISPLAY", outerDisplay);
    }

    const QByteArray outerDisplay = qgetenv("DISPLAY");
};

TEST_F(WaylandJourney, WhereTheUserChoosesX11TheClockRunsThroughXWayland)
{
    // On weston the program would choose Wayland itself; the user's choice
    // stands.
    removedEnvironment.removeAll(QStringLiteral("QT_QPA_PLATFORM"));
    extraEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    extraEnvironment.insert(QStringLiteral("DISPLAY"), weston.xDisplay());
    // xdotool looks for the clock on XWayland's display.
    qputenv("DISPLAY", weston.xDisplay().toUtf8());
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(geometry().size(), QSize(184, 184));
    EXPECT_EQ(clock.state(), QProcess::Running);
}

TEST_F(WaylandJourney, WithoutAnyXDisplayTheClockRunsNativelyAndStaysUp)
{
    removedEnvironment << QStringLiteral("DISPLAY");
    launchClock();
    ASSERT_FALSE(HasFatalFailure());
    // Hovers and leaves would ask for window opacity, which Wayland lacks:
    // the clock paints its fade itself and goes on.
    EXPECT_FALSE(clock.waitForFinished(6000)) << "the clock ended with status " << clock.exitCode();
    EXPECT_TRUE(weston.running());
    // Not a window of the X server the test runs in.
    EXPECT_TRUE(visibleWindows(clock.processId()).isEmpty());
}

// A place for the pointer inside weston's window, in a corner away from the
// clock: weston takes no leave of its own window as the pointer leaving its
// clients, and draws the pointer where it last was.
QPoint parkingAwayFrom(const QRect& clock)
{
    for (const QPoint corner : {QPoint(1000, 740), QPoint(20, 740), QPoint(1000, 60), QPoint(20, 60)})
        if (!clock.adjusted(-60, -60, 60, 60).contains(corner))
            return corner;
    return {};
}

// Where weston draws the pointer at that place.
QRect pointerDrawnAt(const QPoint& at)
{
    return QRect(at - QPoint(12, 12), QSize(48, 48));
}

// weston's window once what it shows outside some areas (the clock, which
// ticks) stays the same from one look to the next: the compositor has drawn
// what it was asked to.
QImage settledScreen(const QRegion& left = {})
{
    QImage previous, now;
    const bool settled = waitUntil(
        [&] {
            previous = now;
            now = grabScreen(NestedArea);
            return !previous.isNull() && changedArea(previous, left).isEmpty();
        },
        20000, 250);
    EXPECT_TRUE(settled) << "weston's window did not settle";
    return now;
}

class NestedWaylandJourney : public WaylandJourney {
protected:
    bool nested() const override { return true; }

    // weston's desktop before the clock came.
    QImage desktop;

    // Starts the clock natively on weston and answers where it shows in the
    // test's screen, once it is drawn.
    QRect showNativeClock()
    {
        removedEnvironment << QStringLiteral("DISPLAY");
        // weston follows the pointer only once it has entered its window: a
        // pointer left inside by an earlier journey is taken out first.
        leaveNestedScreen();
        // weston's desktop drawn: two pictures in a row alike, and not the
        // black of a window not yet drawn.
        QImage previous;
        EXPECT_TRUE(waitUntil(
            [&] {
                const QImage now = grabScreen(NestedArea);
                const bool settled = now == previous && now.pixel(512, 400) != qRgb(0, 0, 0);
                previous = now;
                return settled;
            },
            20000, 250))
            << "weston's desktop was not drawn";
        desktop = previous;
        launchClock();
        if (HasFatalFailure())
            return {};
        return waitForDrawnClock(desktop, {}, 150);
    }
};

TEST_F(NestedWaylandJourney, ANativeClockIsDraggedThroughTheCompositor)
{
    const QRect shown = showNativeClock();
    ASSERT_FALSE(HasFailure());
    const QRect clockArea(shown.topLeft(), QSize(shown.width(), shown.width()));
    movePointer(parkingAwayFrom(clockArea));
    settledScreen(clockArea);
    const long long whole = distanceFromDesktop(desktop, clockArea);
    ASSERT_GT(whole, 0);
    const auto shownShare = [&] { return double(distanceFromDesktop(desktop, clockArea)) / double(whole); };

    // Near the rim, where weston's pointer hides little of the disc: the
    // clock has the pointer once it fades under it.
    const QPoint grip(clockArea.left() + 12, clockArea.center().y());
    movePointer(grip);
    ASSERT_TRUE(waitUntil([&] { return shownShare() < 0.5; })) << "the clock did not fade under the pointer";

    // On the press the clock asks weston to move it. weston then takes the
    // pointer from it, and the clock, left by the pointer, shows whole again:
    // only from then on does the pointer carry the window. A press the clock
    // answers late (a busy machine, the sanitizers) would otherwise be over
    // before weston begins the move, and nothing would move.
    xdotool({"mousedown", "1"});
    double share = 0.0;
    EXPECT_TRUE(waitUntil([&] { return (share = shownShare()) > 0.9; }))
        << "weston did not take the pointer to move the clock: it stands " << share << " of the way";
    const QPoint offset(-200, 150);
    for (int i = 1; i <= 10; ++i)
        movePointer(grip + offset * i / 10);
    QRect moved;
    const auto arrived = [&] {
        moved = changedArea(desktop);
        // Nothing else on weston's desktop changes left of where the clock was.
        return moved.left() <= shown.left() - 150 && moved.top() >= shown.top() + 100;
    };
    EXPECT_TRUE(waitUntil(arrived)) << "from " << shown << " the clock went to " << moved << " under the button";
    xdotool({"mouseup", "1"});
    leaveNestedScreen();
    EXPECT_TRUE(waitUntil(arrived)) << "from " << shown << " the clock went to " << moved;
    EXPECT_EQ(clock.state(), QProcess::Running);
}

TEST_F(NestedWaylandJourney, MaximisingTheFixedSizeOptionsDialogLeavesItAndTheClockAsTheyWere)
{
    const QRect shown = showNativeClock();
    ASSERT_FALSE(HasFailure());
    const QPoint parking = parkingAwayFrom(shown);
    movePointer(parking);
    const QImage withClock = settledScreen(shown.adjusted(-4, -4, 4, 4));
    const QRegion ignored = QRegion(shown.adjusted(-4, -4, 4, 4)) + pointerDrawnAt(parking);

    // "Options" from the clock's menu, which opens on a right click.
    xdotool({"mousemove", QString::number(shown.center().x()), QString::number(shown.center().y()), "click", "3"});
    // The first menu of a run loads the machine's fonts before it shows.
    QRect menu;
    ASSERT_TRUE(waitUntil(
        [&] {
            menu = changedArea(withClock, ignored);
            return menu.height() >= 100;
        },
        30000))
        << "no menu: " << menu;
    QStringList keys{QStringLiteral("key")};
    for (int i = 0; i <= static_cast<int>(ClockMenu::Options); ++i)
        keys << QStringLiteral("Down");
    keys << QStringLiteral("Return");
    xdotool(keys);
    movePointer(parking);
    QRect dialog;
    ASSERT_TRUE(waitUntil(
        [&] {
            dialog = changedArea(withClock, ignored);
            return dialog.width() >= 350 && dialog.height() >= 300;
        },
        20000))
        << "no options dialog: " << dialog;
    settledScreen(ignored);
    dialog = changedArea(withClock, ignored);

    // As a user maximises a window whose title bar Qt draws on Wayland: a
    // double click on the title, then the maximise button it draws, the
    // second of three at the right of the title bar.
    const QPoint title(dialog.left() + dialog.width() / 3, dialog.top() + 8);
    xdotool({"mousemove", QString::number(title.x()), QString::number(title.y()), "click", "--repeat", "2", "--delay",
             "100", "1"});
    const QPoint maximise(dialog.right() - 39, dialog.top() + 14);
    const QImage button = grabScreen(QRect(maximise - QPoint(6, 6), QSize(13, 13)));
    int dark = 0;
    for (int y = 0; y < button.height(); ++y)
        for (int x = 0; x < button.width(); ++x)
            dark += qGray(button.pixel(x, y)) < 100;
    ASSERT_GT(dark, 8) << "no maximise button drawn at " << maximise;
    xdotool({"mousemove", QString::number(maximise.x()), QString::number(maximise.y()), "click", "1"});
    movePointer(parking);

    // What the compositor makes of it, once what it shows has settled.
    settledScreen(ignored);
    EXPECT_EQ(clock.state(), QProcess::Running) << "the program ended with status " << clock.exitCode();
    EXPECT_TRUE(weston.running());
    const QRect after = changedArea(withClock, ignored);
    std::printf("options dialog at %d,%d %dx%d, once asked to maximise at %d,%d %dx%d\n", dialog.x(), dialog.y(),
                dialog.width(), dialog.height(), after.x(), after.y(), after.width(), after.height());
    EXPECT_EQ(after.size(), dialog.size());
    // And the clock still shows.
    EXPECT_TRUE(changedArea(desktop).contains(shown)) << changedArea(desktop);
}

TEST_F(NestedWaylandJourney, ThePointerOverTheClockFadesItsDiscIntoTheDesktopUntilItLeaves)
{
    const QRect shown = showNativeClock();
    ASSERT_FALSE(HasFailure());
    // The clock's square, from its disc.
    const int side = qMax(shown.width(), shown.height());
    const QRect clockArea(shown.topLeft(), QSize(side, side));
    const QPoint parking = parkingAwayFrom(clockArea);
    movePointer(parking);
    settledScreen(clockArea);
    const long long whole = distanceFromDesktop(desktop, clockArea);
    ASSERT_GT(whole, 0);

    // Over the rim, where weston's pointer hides little of the disc.
    movePointer(QPoint(clockArea.left() + 6, clockArea.center().y()));
    // Painted at 50 of 255: a fifth of the way from the desktop to the clock.
    double faded = 1.0;
    EXPECT_TRUE(waitUntil([&] {
        faded = double(distanceFromDesktop(desktop, clockArea)) / double(whole);
        return faded > 0.1 && faded < 0.3;
    })) << "under the pointer the disc stands "
        << faded << " of the way from the desktop";
    std::printf("under the pointer the disc stands %.3f of the way from the desktop to the clock (50/255 = %.3f)\n",
                faded, 50.0 / 255);

    movePointer(parking);
    double back = 0.0;
    EXPECT_TRUE(waitUntil([&] {
        back = double(distanceFromDesktop(desktop, clockArea)) / double(whole);
        return back > 0.95;
    })) << "once the pointer left the disc stands "
        << back << " of the way";
    std::printf("once the pointer left: %.3f\n", back);
    EXPECT_EQ(clock.state(), QProcess::Running);
}

} // namespace
} // namespace vexlo
