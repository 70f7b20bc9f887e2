// SPDX-License-Identifier: MIT

// The clock on Wayland desktops whose X window manager (XWayland's) ignores
// the place a window gives itself and the window opacity property: weston
// and sway, each started nested in the test's screen. The program chooses
// X11 there; the drag and the fade are measured on the screen, as a user
// sees them.

#include "support/DesktopServices.h"
#include "support/QtPrinters.h"
#include "support/NestedScreen.h"
#include "support/RealClock.h"
#include "support/Sway.h"

#include <QRegion>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Where the pointer rests between gestures: inside the compositor's window,
// which draws the pointer where it last was, and away from the clock, which
// starts at the lower right or in the middle.
const QPoint Parking(20, 740);

// What the compositor draws of the pointer there.
const QRegion ParkedPointer(QRect(Parking - QPoint(12, 12), QSize(48, 48)));

bool startNested(Weston& weston)
{
    return weston.start(true);
}

bool startNested(Sway& sway)
{
    return sway.start();
}

// Whether the desktop has said its XWayland will not come.
bool xWaylandGaveUp(const Weston&)
{
    return false;
}

bool xWaylandGaveUp(const Sway& sway)
{
    return sway.xWaylandFailed();
}

// One compositor of a kind for its journeys, started once: the clock on
// XWayland's display, as the program chooses it where both are at hand.
template <typename Desktop>
class ThroughXWayland : public RealClock {
protected:
    static void SetUpTestSuite()
    {
        // XWayland answering (weston starts it for the first X client). An
        // XWayland that did not come up is given a fresh desktop, five times
        // at most, and so is one whose XWayland answers only as a second
        // start after the first failed (sway starts another for the next X
        // client, which may end the same way under the clock).
        const auto xWaylandAnswers = [] {
            QProcess xdpyinfo;
            xdpyinfo.setStandardOutputFile(QProcess::nullDevice());
            xdpyinfo.setStandardErrorFile(QProcess::nullDevice());
            xdpyinfo.start(QStringLiteral("xdpyinfo"), {"-display", desktop->xDisplay()});
            return xdpyinfo.waitForFinished(10000) && xdpyinfo.exitStatus() == QProcess::NormalExit
                   && xdpyinfo.exitCode() == 0;
        };
        for (int attempt = 0; attempt < 6; ++attempt) {
            desktop = std::make_unique<Desktop>();
            bool answers = false;
            if (startNested(*desktop)
                && waitUntil([&] { return (answers = xWaylandAnswers()) || xWaylandGaveUp(*desktop); }, 20000, 200)
                && answers && !xWaylandGaveUp(*desktop))
                break;
        }
        if (!desktop->running())
            return;
        enterNestedScreen(Parking);
        QImage previous;
        waitUntil(
            [&] {
                const QImage now = grabScreen(NestedArea);
                const bool settled = !previous.isNull() && now == previous && qGray(now.pixel(512, 400)) != 0;
                previous = now;
                return settled;
            },
            20000, 500);
        backdrop = std::make_unique<QImage>(previous);
    }
    static void TearDownTestSuite()
    {
        desktop.reset();
        backdrop.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(desktop && desktop->running() && backdrop) << "the compositor did not start";
        extraEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), desktop->runtimeFolder());
        extraEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), desktop->socket());
        extraEnvironment.insert(QStringLiteral("DISPLAY"), desktop->xDisplay());
        removedEnvironment << QStringLiteral("QT_QPA_PLATFORM");
        enterNestedScreen(Parking);
    }

    void TearDown() override
    {
        RealClock::TearDown();
        movePointer(Parking);
        // The clock gone from the desktop before the next journey.
        if (backdrop)
            waitUntil([&] { return changedArea(*backdrop, ParkedPointer).isEmpty(); }, 10000, 200);
    }

    // Starts the clock and answers where it shows in the test's screen,
    // with whatever the compositor draws around it.
    QRect showClock()
    {
        launchClock();
        if (HasFatalFailure())
            return {};
        QRect shown;
        EXPECT_TRUE(waitUntil(
            [&] {
                shown = changedArea(*backdrop, ParkedPointer);
                return shown.width() >= 150 && shown.height() >= 150;
            },
            20000))
            << "the clock did not appear: " << shown;
        QThread::msleep(500); // its first frame drawn whole
        return changedArea(*backdrop, ParkedPointer);
    }

    // One desktop for all the journeys of its kind, stopped after the last.
    static inline std::unique_ptr<Desktop> desktop;
    static inline std::unique_ptr<QImage> backdrop;
};

class DesktopNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, Weston> ? "weston" : "sway";
    }
};

using Desktops = ::testing::Types<Weston, Sway>;
TYPED_TEST_SUITE(ThroughXWayland, Desktops, DesktopNames);

TYPED_TEST(ThroughXWayland, ALeftDragMovesTheClockWithThePointer)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const QPoint grip = shown.center();
    xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
    // The window manager begins the move once the clock has asked it to,
    // a moment after the press: the pointer goes left a pixel at a time
    // until the clock follows, and from where the move began the pressed
    // point must stay under the pointer.
    QRect moved = shown;
    int left = 0;
    while (moved.topLeft() == shown.topLeft() && left < 40) {
        movePointer(grip - QPoint(++left, 0));
        waitUntil([&] { return (moved = changedArea(*this->backdrop, ParkedPointer)).topLeft() != shown.topLeft(); },
                  200, 50);
    }
    if (moved.topLeft() == shown.topLeft()) {
        // No button left held for the journeys after this one.
        xdotool({"mouseup", "1"});
        FAIL() << "the clock did not follow the pointer";
    }
    const QPoint moveBegan = grip - QPoint(left + moved.left() - shown.left(), 0);
    const QPoint end = grip + QPoint(-200, -150);
    for (int i = 1; i <= 10; ++i)
        movePointer(grip - QPoint(left, 0) + (end - grip + QPoint(left, 0)) * i / 10);
    xdotool({"mouseup", "1"});
    movePointer(Parking);

    const QPoint expected = shown.topLeft() + end - moveBegan;
    EXPECT_TRUE(waitUntil(
        [&] {
            moved = changedArea(*this->backdrop, ParkedPointer);
            return moved.size() == shown.size() && moved.topLeft() == expected;
        },
        10000))
        << "from " << shown << " the clock went to " << moved << ", not to " << expected;
    std::printf("move began %d pixels after the press; the clock went from %d,%d to %d,%d\n", grip.x() - moveBegan.x(),
                shown.x(), shown.y(), moved.x(), moved.y());
}

TYPED_TEST(ThroughXWayland, ThePointerOverTheClockFadesItUntilItLeaves)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    // The clock's own square (the default size) amid what the compositor
    // draws around it (weston's shadow).
    QRect clockArea(QPoint(), QSize(184, 184));
    clockArea.moveCenter(shown.center());
    QThread::msleep(500);
    const long long whole = distanceFromDesktop(*this->backdrop, clockArea);
    ASSERT_GT(whole, 0);

    // Over the rim, where the pointer the compositor draws hides little of
    // the disc.
    movePointer(QPoint(clockArea.left() + 8, clockArea.center().y()));
    // At 50 of 255: a fifth of the way from the desktop to the clock.
    double faded = 1.0;
    EXPECT_TRUE(waitUntil([&] {
        faded = double(distanceFromDesktop(*this->backdrop, clockArea)) / double(whole);
        return faded > 0.1 && faded < 0.3;
    })) << "under the pointer the disc stands "
        << faded << " of the way from the desktop";
    std::printf("under the pointer the disc stands %.3f of the way from the desktop to the clock (50/255 = %.3f)\n",
                faded, 50.0 / 255);

    movePointer(Parking);
    double back = 0.0;
    EXPECT_TRUE(waitUntil([&] {
        back = double(distanceFromDesktop(*this->backdrop, clockArea)) / double(whole);
        return back > 0.95;
    })) << "once the pointer left the disc stands "
        << back << " of the way";
}

} // namespace
} // namespace vexlo
