// SPDX-License-Identifier: MIT

// The clock on KDE's Wayland compositor, KWin, nested in the test's screen
// and started once for the journeys of both paths: through XWayland, which
// the program chooses where an X display answers, and natively on Wayland,
// as a user who asks for it gets it; and on GNOME's, mutter, through
// XWayland, which the program chooses there since mutter announces GTK's
// shell. The place, the drag, the fade (a clock started again where the
// pointer left the last included) and the edge are measured on the screen,
// as a user sees them.

#include "support/KWin.h"
#include "support/Mutter.h"
#include "support/NestedScreen.h"
#include "support/QtPrinters.h"
#include "support/RealClock.h"

#include <QRegion>
#include <QSet>

#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace vexlo {
namespace {

using namespace vexlo::testing;

enum class Path { XWayland, Native };

template <typename DesktopKind, Path path>
struct On {
    using Desktop = DesktopKind;
    static constexpr Path Through = path;
};

// Where the pointer rests between gestures: inside the compositor's window,
// which draws the pointer where it last was, and away from the clock, which
// starts at the lower right or in the middle.
const QPoint Parking(20, 740);

// What the compositor draws of the pointer there.
const QRegion ParkedPointer(QRect(Parking - QPoint(12, 12), QSize(48, 48)));

// The clock's square at its default size, and where it places itself on the
// nested screen: the lower right, a margin away from the edges.
constexpr int ClockSide = 184;
const QPoint LowerRight(1024 - ClockSide - 32, 768 - ClockSide - 32);

// Whether the X server the session's environment names accepts a client
// holding what that environment holds.
bool xAnswers(const QProcessEnvironment& session)
{
    QProcess xdpyinfo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(session);
    xdpyinfo.setProcessEnvironment(env);
    xdpyinfo.setStandardOutputFile(QProcess::nullDevice());
    xdpyinfo.setStandardErrorFile(QProcess::nullDevice());
    xdpyinfo.start(QStringLiteral("xdpyinfo"));
    return xdpyinfo.waitForFinished(10000) && xdpyinfo.exitStatus() == QProcess::NormalExit && xdpyinfo.exitCode() == 0;
}

// The one nested desktop running, shared by the suites of its kind: started
// by the first of them, stopped when another kind is needed and, pass or
// fail, after the last journey.
class NestedDesktop : public ::testing::Environment {
public:
    template <typename Desktop>
    static Desktop* bring()
    {
        if (auto* running = std::get_if<Desktop>(&current); running && running->running() && backdrop)
            return running;
        backdrop.reset();
        // A desktop whose XWayland does not answer is given a fresh start,
        // three times at most.
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto& desktop = current.template emplace<Desktop>();
            if (desktop.start() && waitUntil([&] { return xAnswers(desktop.clientEnvironment()); }, 20000, 200))
                break;
            current.template emplace<std::monostate>();
        }
        auto* desktop = std::get_if<Desktop>(&current);
        if (!desktop)
            return nullptr;
        // The desktop as drawn with nothing on it: the same twice in a row.
        enterNestedScreen(Parking);
        QImage previous;
        if (waitUntil(
                [&] {
                    const QImage now = grabScreen(NestedArea);
                    const bool settled = !previous.isNull() && now == previous;
                    previous = now;
                    return settled;
                },
                20000, 500))
            backdrop = std::make_unique<QImage>(previous);
        return desktop;
    }

    void TearDown() override
    {
        current.emplace<std::monostate>();
        backdrop.reset();
    }

    static inline std::variant<std::monostate, KWin, Mutter> current;
    static inline std::unique_ptr<QImage> backdrop;
};

[[maybe_unused]] ::testing::Environment* const Desktops = ::testing::AddGlobalTestEnvironment(new NestedDesktop);

// Points the tools the fixture runs (xdotool, its X connections) at the
// session's X display while it lives, then back at the test's screen.
class ToolsOnSessionDisplay {
public:
    explicit ToolsOnSessionDisplay(const QProcessEnvironment& session)
    {
        for (const char* name : {"DISPLAY", "XAUTHORITY"}) {
            saved_.insert(QString::fromLatin1(name), QString::fromLocal8Bit(qgetenv(name)));
            if (session.contains(QString::fromLatin1(name)))
                qputenv(name, session.value(QString::fromLatin1(name)).toLocal8Bit());
        }
    }
    ~ToolsOnSessionDisplay()
    {
        for (const QString& name : saved_.keys())
            if (saved_.value(name).isEmpty())
                qunsetenv(name.toLatin1().constData());
            else
                qputenv(name.toLatin1().constData(), saved_.value(name).toLocal8Bit());
    }
    ToolsOnSessionDisplay(const ToolsOnSessionDisplay&) = delete;
    ToolsOnSessionDisplay& operator=(const ToolsOnSessionDisplay&) = delete;

private:
    QProcessEnvironment saved_;
};

template <typename Case>
class OnGnomeKde : public RealClock {
protected:
    using Desktop = typename Case::Desktop;

    static void SetUpTestSuite()
    {
        if (installed())
            desktop = NestedDesktop::bring<Desktop>();
    }
    static void TearDownTestSuite() { desktop = nullptr; }

    // mutter comes with GNOME, which a machine building the clock may well
    // lack; KWin is expected wherever these journeys run.
    static bool installed()
    {
        if constexpr (std::is_same_v<Desktop, Mutter>)
            return Mutter::installed();
        else
            return true;
    }

    void SetUp() override
    {
        if (!installed())
            GTEST_SKIP() << "mutter is not installed";
        ASSERT_TRUE(desktop && desktop->running() && NestedDesktop::backdrop) << "the compositor did not start";
        extraEnvironment.insert(desktop->clientEnvironment());
        if (Case::Through == Path::Native)
            extraEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        else
            removedEnvironment << QStringLiteral("QT_QPA_PLATFORM");
        enterNestedScreen(Parking);
    }

    void TearDown() override
    {
        RealClock::TearDown();
        movePointer(Parking);
        // The clock gone from the desktop before the next journey.
        if (NestedDesktop::backdrop)
            waitUntil([&] { return changedArea(backdrop(), ParkedPointer).isEmpty(); }, 10000, 200);
    }

    static const QImage& backdrop() { return *NestedDesktop::backdrop; }

    // Starts the clock and answers where it shows in the test's screen once
    // drawn whole: at least the disc's size, and the same twice in a row.
    QRect showClock()
    {
        launchClock();
        if (HasFatalFailure())
            return {};
        return waitForDrawnClock(backdrop(), ParkedPointer, 150);
    }

    // The clock's windows on the session's X display.
    QStringList windowsOnXWayland()
    {
        const ToolsOnSessionDisplay tools(desktop->clientEnvironment());
        return visibleWindows(clock.processId());
    }

    QRect geometryOnXWayland(const QString& window)
    {
        const ToolsOnSessionDisplay tools(desktop->clientEnvironment());
        return windowGeometry(window);
    }

    // How far the disc stands from the desktop, as a share of how far it
    // stands when shown whole.
    double shownShare(const QRect& clockArea, long long whole)
    {
        return double(distanceFromDesktop(backdrop(), clockArea)) / double(whole);
    }

    // Waits until the share the disc shows meets the condition; answers
    // whether it did, and the share last seen.
    template <typename Condition>
    std::pair<bool, double> waitForShare(const QRect& clockArea, long long whole, Condition condition)
    {
        double share = 0;
        const bool met = waitUntil([&] { return condition(share = shownShare(clockArea, whole)); });
        return {met, share};
    }

    static inline Desktop* desktop = nullptr;
};

class CaseNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        const std::string desktop = std::is_same_v<typename T::Desktop, KWin> ? "kwin" : "mutter";
        return desktop + (T::Through == Path::XWayland ? "_through_xwayland" : "_native");
    }
};

// Each desktop's suites in a row, so that it starts once for all its paths.
// mutter has a test program of its own, and so an X server of its own to be
// nested in: after KWin ran nested in the same one, mutter leaves XWayland
// believing the pointer is still over a window it left.
#ifdef VEXLO_JOURNEYS_ON_MUTTER
using Cases = ::testing::Types<On<Mutter, Path::XWayland>>;
#else
using Cases = ::testing::Types<On<KWin, Path::XWayland>, On<KWin, Path::Native>>;
#endif
TYPED_TEST_SUITE(OnGnomeKde, Cases, CaseNames);

TYPED_TEST(OnGnomeKde, TheClockShowsWholeOnTheWindowSystemOfItsPath)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    // The disc, as wide as high, inside the clock's square.
    EXPECT_EQ(shown.width(), shown.height()) << shown;
    EXPECT_GE(shown.width(), ClockSide - 8) << shown;
    EXPECT_LE(shown.width(), ClockSide) << shown;
    EXPECT_TRUE(NestedArea.contains(shown)) << shown;
    const QStringList onX = this->windowsOnXWayland();
    if (TypeParam::Through == Path::XWayland) {
        // The program's own choice where an X display answers; there the
        // window manager honours the place the clock gives itself.
        ASSERT_EQ(onX.size(), 1) << "the clock has no window on XWayland's display";
        const QRect placed(LowerRight, QSize(ClockSide, ClockSide));
        EXPECT_EQ(this->geometryOnXWayland(onX.first()), placed);
        EXPECT_TRUE(placed.contains(shown)) << shown;
    } else {
        EXPECT_TRUE(onX.isEmpty()) << "the clock went through XWayland";
    }
    std::printf("the clock shows at %d,%d\n", shown.x(), shown.y());
}

// The disc under the pointer, at 50 of 255: a fifth of the way from the
// desktop to the clock; and shown whole again.
bool underThePointer(double share)
{
    return share > 0.1 && share < 0.3;
}

bool shownWhole(double share)
{
    return share > 0.95;
}

TYPED_TEST(OnGnomeKde, ThePointerOverTheClockFadesItUntilItLeaves)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const long long whole = distanceFromDesktop(this->backdrop(), shown);
    ASSERT_GT(whole, 0);

    // Over the rim, where the pointer the compositor draws hides little of
    // the disc.
    const QPoint rim(shown.left() + 8, shown.center().y());
    glidePointer(Parking, rim);
    const auto [faded, share] = this->waitForShare(shown, whole, underThePointer);
    EXPECT_TRUE(faded) << "under the pointer the disc stands " << share << " of the way from the desktop";
    std::printf("under the pointer the disc stands %.3f of the way from the desktop to the clock (50/255 = %.3f)\n",
                share, 50.0 / 255);

    glidePointer(rim, Parking);
    const auto [back, shareAfter] = this->waitForShare(shown, whole, shownWhole);
    EXPECT_TRUE(back) << "once the pointer left the disc stands " << shareAfter << " of the way";
}

// Through XWayland, the X server keeps its pointer where it last saw it
// while the real one rests on the bare desktop, and tells a window that
// appears there that the pointer came over it. A clock started again where
// the pointer last left it shows whole, and fades once the pointer comes.
TYPED_TEST(OnGnomeKde, AClockStartedAgainWhereThePointerLeftItFadesOnlyWhenThePointerComes)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const long long whole = distanceFromDesktop(this->backdrop(), shown);
    ASSERT_GT(whole, 0);
    const QPoint rim(shown.left() + 8, shown.center().y());
    glidePointer(Parking, rim);
    ASSERT_TRUE(this->waitForShare(shown, whole, underThePointer).first) << "the clock did not fade under the pointer";
    glidePointer(rim, Parking);
    ASSERT_TRUE(this->waitForShare(shown, whole, shownWhole).first) << "the clock stayed faded once the pointer left";

    this->clock.kill();
    this->clock.waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return changedArea(this->backdrop(), ParkedPointer).isEmpty(); }, 10000, 200))
        << "the first clock stayed on the desktop";
    const QRect again = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    ASSERT_EQ(again, shown);
    const double atStart = this->shownShare(again, whole);
    EXPECT_TRUE(shownWhole(atStart)) << "the clock started again stands " << atStart << " of the way from the desktop";

    glidePointer(Parking, rim);
    const auto [came, share] = this->waitForShare(again, whole, underThePointer);
    EXPECT_TRUE(came) << "the pointer came over the clock started again and it stands " << share << " of the way";
    glidePointer(rim, Parking);
    EXPECT_TRUE(this->waitForShare(again, whole, shownWhole).first)
        << "the clock started again stayed faded once the pointer left";
}

TYPED_TEST(OnGnomeKde, ALeftDragMovesTheClockWithThePointer)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const long long whole = distanceFromDesktop(this->backdrop(), shown);
    ASSERT_GT(whole, 0);
    // Near the rim, where the pointer the compositor draws hides little of
    // the disc. The clock has the pointer once it fades under it: a press
    // before then would reach the desktop instead.
    const QPoint grip(shown.left() + 12, shown.center().y());
    glidePointer(Parking, grip);
    ASSERT_TRUE(waitUntil([&] { return this->shownShare(shown, whole) < 0.5; }))
        << "the clock did not fade under the pointer";
    xdotool({"mousedown", "1"});
    // Where the compositor carries the move out, it begins once the clock
    // has asked it to, a moment after the press: the pointer goes left a
    // pixel at a time until the clock follows, and from where the move
    // began the pressed point must stay under the pointer.
    QRect moved = shown;
    int left = 0;
    while (moved.topLeft() == shown.topLeft() && left < 40) {
        movePointer(grip - QPoint(++left, 0));
        waitUntil([&] { return (moved = changedArea(this->backdrop(), ParkedPointer)).topLeft() != shown.topLeft(); },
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
            moved = changedArea(this->backdrop(), ParkedPointer);
            return moved.size() == shown.size() && moved.topLeft() == expected;
        },
        10000))
        << "from " << shown << " the clock went to " << moved << ", not to " << expected;
    std::printf("move began %d pixels after the press; the clock went from %d,%d to %d,%d\n", grip.x() - moveBegan.x(),
                shown.x(), shown.y(), moved.x(), moved.y());
}

// The disc's edge against the desktop drawn before the clock came: pixels of
// the rim whose colour is neither the desktop's there nor found inside the
// disc, which only blending the two makes, and pixels outside the disc, up
// to a shadow's reach around the square, that are not the desktop's.
struct EdgeFigures {
    int blended = 0;
    int notDesktopOutside = 0;
};

EdgeFigures measureEdge(const QImage& desktop, const QRect& square)
{
    const int reach = 30;
    const QRect around = square.adjusted(-reach, -reach, reach, reach) & NestedArea;
    const QImage now = grabScreen(around);
    const double r = square.width() / 2.0;
    const QPointF centre = QRectF(square).center();
    const auto distance = [&](int x, int y) { return std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()); };
    const auto at = [&](int x, int y) { return now.pixel(x - around.x(), y - around.y()); };
    QSet<QRgb> faceColours;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (distance(x, y) < r - 2)
                faceColours.insert(at(x, y));
    EdgeFigures f;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const double d = distance(x, y);
            const QRgb p = at(x, y);
            if (d > r + 2)
                f.notDesktopOutside += p != desktop.pixel(x, y) && !ParkedPointer.contains(QPoint(x, y));
            else if (d > r - 2 && p != desktop.pixel(x, y) && !faceColours.contains(p))
                ++f.blended;
        }
    return f;
}

TYPED_TEST(OnGnomeKde, TheClocksEdgeIsRoundAndSmoothWithNoSquareShadow)
{
    const QRect shown = this->showClock();
    ASSERT_FALSE(this->HasFailure());
    const QRect square(shown.topLeft(), QSize(shown.width(), shown.width()));
    EdgeFigures edge;
    waitUntil(
        [&] {
            edge = measureEdge(this->backdrop(), square);
            return edge.blended > 300 && edge.notDesktopOutside == 0;
        },
        10000);
    std::printf("%d blended rim pixels, %d pixels off the disc that are not the desktop's\n", edge.blended,
                edge.notDesktopOutside);
    EXPECT_GT(edge.blended, 300) << "the edge is cut, not blended";
    EXPECT_EQ(edge.notDesktopOutside, 0) << "a square corner or a shadow shows";
}

} // namespace
} // namespace vexlo
