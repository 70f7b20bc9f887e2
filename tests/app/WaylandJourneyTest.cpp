// SPDX-License-Identifier: MIT

// The clock in a Wayland session (weston, started by the test, with XWayland):
// it goes through X11 when an X display is at hand, and runs natively on
// Wayland when there is none.

#include "support/DesktopServices.h"
#include "support/QtPrinters.h"
#include "support/RealClock.h"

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

TEST_F(WaylandJourney, WithAnXDisplayAtHandTheClockRunsThroughX11)
{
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

class NestedWaylandJourney : public WaylandJourney {
protected:
    bool nested() const override { return true; }
};

// The part of weston's window (at the top-left of the test's screen, under
// its panel) that differs from a picture taken before.
QRect changedArea(const QImage& before)
{
    const QImage now = grabScreen(QRect(0, 0, 1024, 768));
    QRect changed;
    for (int y = 40; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (now.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

TEST_F(NestedWaylandJourney, ANativeClockIsDraggedThroughTheCompositor)
{
    removedEnvironment << QStringLiteral("DISPLAY");
    QThread::msleep(2000); // weston's desktop drawn
    const QImage before = grabScreen(QRect(0, 0, 1024, 768));
    launchClock();
    ASSERT_FALSE(HasFatalFailure());
    QRect shown;
    ASSERT_TRUE(waitUntil([&] {
        shown = changedArea(before);
        return shown.width() >= 150 && shown.height() >= 150;
    }, 20000)) << "the clock did not appear: " << shown;
    QThread::msleep(500);
    shown = changedArea(before);

    const QPoint grip = shown.center();
    xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
    for (int i = 1; i <= 10; ++i)
        xdotool({"mousemove", QString::number(grip.x() - 20 * i), QString::number(grip.y() + 15 * i)});
    xdotool({"mouseup", "1"});
    xdotool({"mousemove", "1500", "1000"}); // off weston's window, whose pointer it draws

    QRect moved;
    EXPECT_TRUE(waitUntil([&] {
        moved = changedArea(before);
        // Nothing else on weston's desktop changes left of where the clock was.
        return moved.left() <= shown.left() - 150 && moved.top() >= shown.top() + 100;
    }, 10000)) << "from " << shown << " the clock went to " << moved;
    EXPECT_EQ(clock.state(), QProcess::Running);
}

} // namespace
} // namespace vexlo
