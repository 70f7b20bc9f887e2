// The clock in a Wayland session (weston, started by the test, with XWayland):
// it goes through X11 when an X display is at hand, and runs natively on
// Wayland when there is none.

#include "support/DesktopServices.h"
#include "support/RealClock.h"

namespace vexlo {
namespace {

using namespace vexlo::testing;

class WaylandJourney : public RealClock {
protected:
    Weston weston;

    void SetUp() override
    {
        ASSERT_TRUE(weston.start()) << "weston did not start";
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

} // namespace
} // namespace vexlo
