// SPDX-License-Identifier: MIT

// The clock as a person sees it: the real program in a real X server.

#include "support/RealClock.h"

#include "render/FrameComposer.h"

#include <cmath>
#include <optional>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// The picture shows, within the case ring, the clock's frame of one of the
// seconds between from and to: its hands, and nothing of other hands.
bool showsFrameOfSecondBetween(const QImage& shown, const QDateTime& from, const QDateTime& to)
{
    for (QDateTime at = from; at <= to; at = at.addSecs(1)) {
        vexlo::ClockState frame = vexlo::testing::makeClock(180, at.date());
        vexlo::ComposeFrame(frame, at);
        int handPixels = 0;
        bool same = true;
        for (int y = 0; y < 180 && same; ++y)
            for (int x = 0; x < 180 && same; ++x) {
                if (std::hypot(x - 90, y - 90) >= 88)
                    continue;
                handPixels += frame.FrameBitmap.pixel(x, y) != frame.FaceBitmap.pixel(x, y);
                same = shown.pixel(x, y) == frame.FrameBitmap.pixel(x, y);
            }
        if (same && handPixels > 100)
            return true;
    }
    return false;
}

// Waits for the middle of a second, away from the tick that changes the
// window, so a grab sees no frame half sent.
void waitForMidSecond()
{
    waitUntil([] { return QTime::currentTime().msec() >= 300 && QTime::currentTime().msec() <= 700; }, 2000, 20);
}

// Waits for the middle of a second later than the moment.
void waitForMidSecondAfter(const QDateTime& moment)
{
    waitUntil([&] { return QDateTime::currentDateTime().toSecsSinceEpoch() > moment.toSecsSinceEpoch(); }, 3000, 20);
    waitForMidSecond();
}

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

    // Once the first frame shows, what the screen shows is the face the clock
    // paints on the case ring, which no hand reaches.
    const vexlo::ClockState expected = vexlo::testing::makeClock(180);
    QImage first;
    int ringPixels = 0, wrong = 0;
    EXPECT_TRUE(waitUntil([&] {
        first = grabScreen(QRect(1704, 864, 180, 180));
        ringPixels = wrong = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 180; ++x) {
                const double d = std::hypot(x - 90, y - 90);
                if (d >= 81 && d < 88) {
                    wrong += first.pixel(x, y) != expected.FaceBitmap.pixel(x, y);
                    ++ringPixels;
                }
            }
        return wrong == 0;
    })) << wrong
        << " of the ring's " << ringPixels << " pixels differ from the face";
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

TEST_F(RealWindow, EachSecondShowsTheWholeFrameOfItsTimeEvenAfterTheWindowIsMappedAgain)
{
    const QRect disc(1704, 864, 180, 180);
    // Seconds of ticking, each showing only what changed since the last.
    QDateTime last = QDateTime::currentDateTime();
    for (int second = 0; second < 3; ++second) {
        waitForMidSecondAfter(last);
        last = QDateTime::currentDateTime();
        const QDateTime before = QDateTime::currentDateTime();
        const QImage shown = grabScreen(disc);
        EXPECT_TRUE(showsFrameOfSecondBetween(shown, before.addSecs(-1), QDateTime::currentDateTime()))
            << "second " << second;
    }
    // The server forgets what a window showed when it is unmapped; mapped
    // again it must show the time of then, not a picture of earlier hands.
    waitForMidSecondAfter(last);
    xdotool({"windowunmap", "--sync", window});
    // Unmapped while the hands move on by two seconds.
    const QDateTime unmapped = QDateTime::currentDateTime();
    waitForMidSecondAfter(unmapped.addSecs(1));
    const QDateTime mapped = QDateTime::currentDateTime();
    xdotool({"windowmap", "--sync", window});
    waitForMidSecond();
    EXPECT_TRUE(showsFrameOfSecondBetween(grabScreen(disc), mapped.addSecs(-1), QDateTime::currentDateTime()));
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

// The clock as it appears: launched by the test itself, which looks at the
// screen from the moment the window is mapped.
class RealWindowAppearing : public RealClock {
protected:
    static constexpr QRect Disc{1704, 864, 180, 180};
    static bool insideRing(int x, int y)
    {
        const double d = std::hypot(x - 90, y - 90);
        return d >= 81 && d < 88;
    }
};

TEST_F(RealWindowAppearing, TheFirstPictureOnScreenAlreadyShowsTheHands)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    const QDateTime launched = QDateTime::currentDateTime();
    launchClock();
    ASSERT_TRUE(waitUntil([&] { return !visibleWindows(clock.processId()).isEmpty(); }, 60000, 5))
        << "the clock window did not appear";

    // From the map on, the disc shows the black root window, then the clock
    // as it is being copied to the screen, then the whole frame: the ring,
    // which no hand reaches, tells these apart. Anything else on the ring,
    // such as a blank disc, fails.
    const vexlo::ClockState face = vexlo::testing::makeClock(180, launched.date());
    QImage shown;
    std::optional<QPoint> foreign;
    ASSERT_TRUE(waitUntil(
        [&] {
            shown = grabScreen(Disc);
            bool whole = true;
            for (int y = 0; y < 180 && !foreign; ++y)
                for (int x = 0; x < 180 && !foreign; ++x) {
                    if (!insideRing(x, y) || shown.pixel(x, y) == face.FaceBitmap.pixel(x, y))
                        continue;
                    whole = false;
                    if (shown.pixel(x, y) != qRgb(0, 0, 0))
                        foreign = QPoint(x, y);
                }
            return whole || foreign;
        },
        30000, 1));
    ASSERT_FALSE(foreign) << "the disc showed something else than the clock's face at " << *foreign;

    // That first whole picture is the frame of a second around the launch,
    // hands included.
    const bool matched =
        showsFrameOfSecondBetween(shown, launched.addSecs(-1), QDateTime::currentDateTime().addSecs(1));
    EXPECT_TRUE(matched) << "the first picture does not show the hands of the current time";
}

} // namespace
} // namespace vexlo
