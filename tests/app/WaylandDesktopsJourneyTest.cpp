// SPDX-License-Identifier: MIT

// The clock on Wayland desktops whose X window manager (XWayland's) ignores
// the place a window gives itself and the window opacity property: weston
// and sway, each started nested in the test's screen with XWayland at hand,
// and each again with its output at scale 2; and KDE's KWin at scale 2,
// where XWayland would enlarge a face drawn at scale 1 pixel by pixel. The
// program runs natively there, though an X display is given to it too; the
// drag, the fade, the edge, the sharpness and the place are measured on the
// screen, as a user sees them.

#include "support/DesktopServices.h"
#include "support/KWin.h"
#include "support/QtPrinters.h"
#include "support/NestedScreen.h"
#include "support/PixelDoubling.h"
#include "support/RealClock.h"
#include "support/Sway.h"

#include <QRegion>

#include <cstdio>
#include <memory>
#include <string>

namespace vexlo {
namespace {

using namespace vexlo::testing;

// Where the pointer rests between gestures: inside the compositor's window,
// which draws the pointer where it last was, and away from the clock.
const QPoint Parking(20, 740);

// What the compositor draws of the pointer there (twice as large at scale 2).
const QRegion ParkedPointer(QRect(Parking - QPoint(24, 24), QSize(72, 72)));

// The clock's side at the default size, in points.
constexpr int ClockSide = 184;

// The desktops, as the journeys start them.
struct NestedWeston : Weston {
    static constexpr const char* name = "weston";
    static constexpr int scale = 1;
    static constexpr bool centres = false;
    bool start() { return Weston::start(true); }
    bool xWaylandGaveUp() const { return false; }
};

struct NestedWestonAtScale2 : Weston {
    static constexpr const char* name = "westonAtScale2";
    static constexpr int scale = 2;
    static constexpr bool centres = false;
    bool start() { return Weston::start(true, scale); }
    bool xWaylandGaveUp() const { return false; }
};

struct NestedSway : Sway {
    static constexpr const char* name = "sway";
    static constexpr int scale = 1;
    static constexpr bool centres = true;
    bool start() { return Sway::start(scale); }
    bool xWaylandGaveUp() const { return xWaylandFailed(); }
};

struct NestedSwayAtScale2 : Sway {
    static constexpr const char* name = "swayAtScale2";
    static constexpr int scale = 2;
    static constexpr bool centres = true;
    bool start() { return Sway::start(scale); }
    bool xWaylandGaveUp() const { return xWaylandFailed(); }
};

// Its XWayland is left to enlarge what X clients draw, as KDE does unless
// told to let them scale themselves.
struct NestedKWinAtScale2 : KWin {
    static constexpr const char* name = "kwinAtScale2";
    static constexpr int scale = 2;
    static constexpr bool centres = true;
    bool start() { return KWin::start(scale); }
    bool xWaylandGaveUp() const { return false; }
};

// One compositor of a kind for its journeys, started once, with its
// XWayland answering: the clock is given both displays, as a Wayland
// session gives them to its programs, and chooses itself.
template <typename Desktop>
class OnWaylandDesktop : public RealClock {
protected:
    static void SetUpTestSuite()
    {
        // XWayland answering (weston starts it for the first X client). An
        // XWayland that did not come up is given a fresh desktop, five times
        // at most: in sway's user namespace it fails to compile its keymap
        // now and then.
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
            if (desktop->start()
                && waitUntil([&] { return (answers = xWaylandAnswers()) || desktop->xWaylandGaveUp(); }, 20000, 200)
                && answers && !desktop->xWaylandGaveUp())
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

    static int side() { return ClockSide * Desktop::scale; }

    // Starts the clock and answers where it shows in the test's screen,
    // with whatever the compositor draws around it, once it is drawn whole:
    // the same twice in a row (only the hands move inside it).
    QRect showClock()
    {
        launchClock();
        if (HasFatalFailure())
            return {};
        return waitForDrawnClock(*backdrop, ParkedPointer, side() * 3 / 4);
    }

    // The share of the clock's own look the disc shows: 1 whole, 0 gone.
    double shownShare(const QRect& clockArea, long long whole) const
    {
        return double(distanceFromDesktop(*backdrop, clockArea)) / double(whole);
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
        return T::name;
    }
};

using Desktops =
    ::testing::Types<NestedWeston, NestedWestonAtScale2, NestedSway, NestedSwayAtScale2, NestedKWinAtScale2>;
TYPED_TEST_SUITE(OnWaylandDesktop, Desktops, DesktopNames);

// The windows of a program on the X display given, as xdotool finds them.
QStringList xWindowsOf(qint64 pid, const QString& display)
{
    QProcess search;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    search.setProcessEnvironment(env);
    search.start(QStringLiteral("xdotool"), {"search", "--pid", QString::number(pid)});
    if (!search.waitForFinished(10000) || !search.readAllStandardError().trimmed().isEmpty())
        return {QStringLiteral("(xdotool did not reach the display)")};
    const QString out = QString::fromUtf8(search.readAllStandardOutput()).trimmed();
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

TYPED_TEST(OnWaylandDesktop, TheClockRunsNativelyRoundWithNothingDrawnAroundItAndSharp)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const int side = this->side();
    // No window of the clock's on XWayland's display, which answers.
    EXPECT_EQ(xWindowsOf(this->clock.processId(), this->desktop->xDisplay()), QStringList());

    // Only the disc changes the desktop: it fills its square but for its
    // smoothed outline, and no shadow, frame or title bar lies around it
    // (weston's X window manager draws a square shadow around X windows);
    // the corners of the disc's square stay the desktop's.
    EXPECT_LE(shown.width(), side) << "drawn around the clock: " << shown;
    EXPECT_LE(shown.height(), side) << "drawn around the clock: " << shown;
    EXPECT_GE(shown.width(), side - 4 * TypeParam::scale) << shown;
    EXPECT_EQ(shown.width(), shown.height()) << shown;
    const QImage now = grabScreen(NestedArea);
    const QRegion outsideDisc = QRegion(shown) - QRegion(shown.adjusted(-2, -2, 2, 2), QRegion::Ellipse);
    int cornerPixelsChanged = 0;
    for (const QRect& r : outsideDisc)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                cornerPixelsChanged += now.pixel(x, y) != this->backdrop->pixel(x, y);
    EXPECT_EQ(cornerPixelsChanged, 0) << "the square around the disc is not the desktop's";

    // Where the compositor put it: sway centres a window of a fixed size in
    // its output, weston puts it anywhere inside. The disc lies at the top
    // left of the clock's window.
    const QRect window(shown.topLeft(), QSize(side, side));
    EXPECT_TRUE(NestedArea.contains(window)) << window;
    if (TypeParam::centres) {
        EXPECT_LE((window.center() - NestedArea.center()).manhattanLength(), TypeParam::scale)
            << "not centred: " << window;
    }

    // Drawn at the output's own pixels: at scale 2 a face drawn at scale 1
    // and doubled would show in 2x2 blocks of one colour only.
    const PixelDoubling doubling = MeasurePixelDoubling(now.copy(shown), shown.width());
    std::printf("%s: the clock at %d,%d %dx%d (the output %dx%d at scale %d); %d of %d 2x2 blocks of the disc are "
                "one colour (%.1f %%)\n",
                TypeParam::name, shown.x(), shown.y(), shown.width(), shown.height(), NestedArea.width(),
                NestedArea.height(), TypeParam::scale, doubling.plain, doubling.blocks, 100.0 * doubling.share());
    // (At scale 1 there is nothing to double.)
    if (TypeParam::scale > 1) {
        EXPECT_LT(doubling.share(), 0.97) << "the face is pixel-doubled";
    }
}

TYPED_TEST(OnWaylandDesktop, ALeftDragMovesTheClockWithThePointer)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const QPoint grip = shown.center();
    // Towards the middle of the output, wherever the compositor put it.
    const int across = grip.x() < NestedArea.center().x() ? 1 : -1;
    const QPoint offset(200 * across, grip.y() < NestedArea.center().y() ? 150 : -150);
    xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
    // The compositor begins the move once the clock has asked it to, a
    // moment after the press (later on a busy machine): the pointer goes
    // across a pixel at a time until the clock follows. The fade under the
    // pointer may take a pixel off the disc's outline, so the clock has
    // moved once its outline went a few pixels.
    QRect moved = shown;
    const auto followed = [&] { return (moved.center().x() - shown.center().x()) * across >= 3; };
    int steps = 0;
    while (!followed() && steps < 60) {
        movePointer(grip + QPoint(++steps * across, 0));
        waitUntil(
            [&] {
                moved = changedArea(*this->backdrop, ParkedPointer);
                return followed();
            },
            200, 50);
    }
    if (!followed()) {
        // No button left held for the journeys after this one.
        xdotool({"mouseup", "1"});
        FAIL() << "the clock did not follow the pointer";
    }
    // From where the move began the pressed point stays under the pointer.
    const int beforeTheGrab = steps - (moved.center().x() - shown.center().x()) * across;
    const QPoint start = grip + QPoint(steps * across, 0);
    for (int i = 1; i <= 10; ++i)
        movePointer(start + (grip + offset - start) * i / 10);
    xdotool({"mouseup", "1"});
    movePointer(Parking);

    const QPoint expected = shown.topLeft() + offset - QPoint(beforeTheGrab * across, 0);
    // The compositor places windows in points: at scale 2 a point is two
    // pixels, and each compositor rounds the pointer's half points its way.
    EXPECT_TRUE(waitUntil(
        [&] {
            moved = changedArea(*this->backdrop, ParkedPointer);
            return moved.size() == shown.size()
                   && (moved.topLeft() - expected).manhattanLength() <= 2 * TypeParam::scale;
        },
        10000))
        << "from " << shown << " the clock went to " << moved << ", not to " << expected;
    std::printf("%s: the move began %d pixels after the press; the clock went from %d,%d to %d,%d\n", TypeParam::name,
                beforeTheGrab, shown.x(), shown.y(), moved.x(), moved.y());
    EXPECT_EQ(this->clock.state(), QProcess::Running);
}

TYPED_TEST(OnWaylandDesktop, ThePointerOverTheClockFadesItUntilItLeaves)
{
    const QRect clockArea = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const long long whole = distanceFromDesktop(*this->backdrop, clockArea);
    ASSERT_GT(whole, 0);

    // Over the rim, where the pointer the compositor draws hides little of
    // the disc.
    movePointer(QPoint(clockArea.left() + 8 * TypeParam::scale, clockArea.center().y()));
    // At 50 of 255: a fifth of the way from the desktop to the clock.
    double faded = 1.0;
    EXPECT_TRUE(waitUntil([&] {
        faded = this->shownShare(clockArea, whole);
        return faded > 0.1 && faded < 0.3;
    })) << "under the pointer the disc stands "
        << faded << " of the way from the desktop";
    std::printf("%s: under the pointer the disc stands %.3f of the way from the desktop to the clock (50/255 = %.3f)\n",
                TypeParam::name, faded, 50.0 / 255);

    movePointer(Parking);
    double back = 0.0;
    EXPECT_TRUE(waitUntil([&] {
        back = this->shownShare(clockArea, whole);
        return back > 0.95;
    })) << "once the pointer left the disc stands "
        << back << " of the way";
}

TYPED_TEST(OnWaylandDesktop, TheMenuOpensWhereTheClockWasRightClicked)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const QPoint click = shown.center();
    movePointer(click);
    // The clock has the pointer once it fades under it.
    const long long whole = distanceFromDesktop(*this->backdrop, shown);
    ASSERT_GT(whole, 0);
    ASSERT_TRUE(waitUntil([&] { return this->shownShare(shown, whole) < 0.5; }))
        << "the clock did not fade under the pointer";
    const QImage before = grabScreen(NestedArea);
    xdotool({"click", "3"});
    // What changed outside the clock: the menu, beside the pointer. The
    // first menu of a run loads the machine's fonts before it shows.
    QRect menu;
    EXPECT_TRUE(waitUntil(
        [&] {
            menu = changedArea(before, QRegion(shown));
            return menu.height() >= 100 * TypeParam::scale && menu.width() >= 80 * TypeParam::scale;
        },
        30000))
        << "no menu: " << menu;
    std::printf("%s: right click at %d,%d, the menu at %d,%d %dx%d\n", TypeParam::name, click.x(), click.y(), menu.x(),
                menu.y(), menu.width(), menu.height());
    const QRect nearClick(click - QPoint(ClockSide, ClockSide) * TypeParam::scale / 2,
                          QSize(ClockSide, ClockSide) * TypeParam::scale);
    EXPECT_TRUE(nearClick.contains(menu.topLeft()) || nearClick.contains(menu.bottomLeft())
                || nearClick.contains(menu.topRight()))
        << "the menu " << menu << " opened away from the click at " << click;
    xdotool({"key", "Escape"});
    EXPECT_TRUE(waitUntil([&] { return changedArea(before, QRegion(shown)).isEmpty(); }))
        << "the menu stayed open after Escape";
}

} // namespace
} // namespace vexlo
