// The clock as a person sees it: the real program in a real X server.

#include "support/RealClock.h"

#include <cmath>

namespace vexlo {
namespace {

using namespace vexlo::testing;

class RealWindow : public RealClock {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
        startClock();
    }
};

TEST_F(RealWindow, ClockAppearsRoundInTheLowerRightCornerAndRuns)
{
    EXPECT_EQ(geometry(), QRect(1704, 864, 184, 184));

    // Wait for the first frames, then compare what the screen shows with the
    // face the clock paints: the case ring, which no hand reaches.
    QThread::msleep(1500);
    const QImage first = grabScreen(QRect(1704, 864, 180, 180));
    const vexlo::ClockState expected = vexlo::testing::makeClock(180);
    int ringPixels = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 180; ++x) {
            const double d = std::hypot(x - 90, y - 90);
            if (d >= 81 && d < 88) {
                EXPECT_EQ(first.pixel(x, y), expected.FaceBitmap.pixel(x, y)) << x << "," << y;
                ++ringPixels;
            }
        }
    EXPECT_GT(ringPixels, 3000);
    // Round: the corners of the window show the black root window.
    for (const QPoint& corner : {QPoint(2, 2), QPoint(177, 2), QPoint(2, 177), QPoint(177, 177)})
        EXPECT_EQ(first.pixel(corner), qRgb(0, 0, 0)) << corner;
    EXPECT_NE(first.pixel(90, 3), qRgb(0, 0, 0));

    // The hands move from one second to the next.
    QImage later;
    waitUntil(
        [&] {
            later = grabScreen(QRect(1704, 864, 180, 180));
            return later != first;
        },
        6000, 200);
    EXPECT_NE(later, first);
}

TEST_F(RealWindow, RightClickOpensTheMenuAndQuitterEndsWithoutWritingSettings)
{
    ASSERT_EQ(visibleWindows(clock.processId()).size(), 1);
    chooseMenuItem(ClockMenu::Quitter);
    ASSERT_TRUE(clock.waitForFinished(15000));
    EXPECT_EQ(clock.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clock.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

} // namespace
} // namespace vexlo
