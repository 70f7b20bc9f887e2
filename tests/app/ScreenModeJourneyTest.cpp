// SPDX-License-Identifier: MIT

// The clock on an X screen whose size changes under it, as when a monitor is
// switched to a smaller mode: Xorg with the dummy driver (support/with-xvfb.sh
// started with VEXLO_X_SERVER=xorg-dummy), resized with xrandr.

#include "support/QtPrinters.h"
#include "support/RealClock.h"

#include <cstdio>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Runs xrandr; answers its exit code.
int xrandr(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral("xrandr"), arguments);
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class ScreenModeJourney : public RealClock {
protected:
    void SetUp() override { ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080)); }
};

TEST_F(ScreenModeJourney, TheClockStaysWholeOnAScreenShrunkUnderIt)
{
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    // Its default place, at the lower right, lies outside the smaller mode.
    const QRect before = geometry();
    const QRect smaller(0, 0, 1280, 720);
    ASSERT_FALSE(smaller.contains(before)) << before;

    ASSERT_EQ(xrandr({"--output", "DUMMY0", "--mode", "1280x720"}), 0);
    ASSERT_EQ(xdotool({"getdisplaygeometry"}), QStringLiteral("1280 720")) << "the screen did not shrink";
    QRect after;
    EXPECT_TRUE(waitUntil([&] {
        after = geometry();
        return smaller.contains(after);
    })) << "the clock lies at "
        << after << " on a 1280x720 screen";
    std::printf("clock at %d,%d %dx%d on 1920x1080, at %d,%d %dx%d once shrunk to 1280x720\n", before.x(), before.y(),
                before.width(), before.height(), after.x(), after.y(), after.width(), after.height());
    // Moved no further than it had to: still in the lower right corner.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.bottomRight(), smaller.bottomRight());
}

} // namespace
} // namespace vexlo
