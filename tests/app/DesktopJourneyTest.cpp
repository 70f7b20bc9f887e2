// SPDX-License-Identifier: MIT

// The clock on desktops with more than a bare X server: a window manager with
// a panel, a compositing manager, fixed-size dialogs. Each journey starts the
// services it needs in the test's own X server.

#include "support/DesktopServices.h"
#include "support/QtPrinters.h"
#include "support/RealClock.h"
#include "support/WindowManager.h"

#include "render/FrameComposer.h"

#include <QPainter>
#include <QSet>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QString OptionsTitle = QStringLiteral("Vexlo Options de l'horloge");

class DesktopJourney : public RealClock {
protected:
    void SetUp() override { ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080)); }

    bool wholeAbove(int bottom) const
    {
        const QRect g = windowGeometry(window);
        return g.left() >= 0 && g.top() >= 0 && g.right() < 1920 && g.bottom() < bottom;
    }

    // Whether a window held still, the same geometry in so many looks in a
    // row after the first, stepMs apart, within ten seconds; and the
    // geometry it was last seen with.
    static std::pair<bool, QRect> heldStill(const QString& id, int looks, int stepMs)
    {
        QRect now, last;
        int same = 0;
        const bool still = waitUntil(
            [&] {
                last = std::exchange(now, windowGeometry(id));
                same = !last.isNull() && now == last ? same + 1 : 0;
                return same >= looks;
            },
            10000, stepMs);
        return {still, now};
    }
};

TEST_F(DesktopJourney, TheClockStartsAndStaysWholeAboveAPanel)
{
    WindowManager openbox;
    ASSERT_TRUE(openbox.start());
    BottomPanel panel;
    ASSERT_TRUE(panel.start(44));
    ASSERT_TRUE(waitUntil([] {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {"-root", "_NET_WORKAREA"});
        xprop.waitForFinished(5000);
        return xprop.readAllStandardOutput().contains("0, 0, 1920, 1036");
    })) << "the window manager did not take the panel's strip off the work area";

    startClock();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return geometry() == QRect(1704, 1036 - 184 - 32, 184, 184); }))
        << "the clock is at " << geometry();
}

TEST_F(DesktopJourney, AClockAPanelComesUnderMovesUpWhole)
{
    WindowManager openbox;
    ASSERT_TRUE(openbox.start());
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    // Dragged down to the screen's bottom edge. openbox carries the move
    // from where the pointer is when the clock's request reaches it: on a
    // busy machine that comes after the pointer's first steps, and the clock
    // stops short by those. Then it is dragged the rest of the way, as a
    // hand would, once it holds still where the first drag left it (the
    // same in two looks a quarter of a second apart).
    const auto settledBottom = [&] { return heldStill(window, 1, 250).second.bottom(); };
    for (int drags = 0; drags < 5 && settledBottom() < 1079; ++drags)
        dragIn(window, {92, 92}, {0, 1079 - geometry().bottom()});
    ASSERT_EQ(settledBottom(), 1079) << "the clock is at " << geometry();

    BottomPanel panel;
    ASSERT_TRUE(panel.start(44));
    EXPECT_TRUE(waitUntil([&] { return wholeAbove(1036); }, 10000)) << "the clock is at " << geometry();
}

TEST_F(DesktopJourney, AFixedSizeDialogOffersNoMaximise)
{
    WindowManager openbox;
    ASSERT_TRUE(openbox.start());
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    chooseMenuItem(ClockMenu::Options);
    const QString options = waitForDialog(OptionsTitle);
    ASSERT_FALSE(options.isEmpty());
    const QRect before = windowGeometry(options);

    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", options, "_NET_WM_ALLOWED_ACTIONS"});
    ASSERT_TRUE(xprop.waitForFinished(10000));
    const QString actions = QString::fromUtf8(xprop.readAllStandardOutput());
    EXPECT_TRUE(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("MAXIMIZE"))) << actions.toStdString();
    EXPECT_FALSE(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE"))) << actions.toStdString();

    // Asked anyway, through the window manager: the dialog keeps its size.
    QProcess::execute(QStringLiteral("xdotool"), {"key", "--window", options, "alt+F10"});
    // What openbox makes of it, once the dialog's place and size hold still
    // for three looks in a row.
    const auto [still, now] = heldStill(options, 3, 200);
    EXPECT_TRUE(still);
    EXPECT_EQ(now.size(), before.size());
    EXPECT_EQ(clock.state(), QProcess::Running);
}

// The disc's rim: pixels of colours found neither in the desktop behind nor
// anywhere inside the disc, which only blending the two makes; corner pixels
// are the desktop's (as shown just left of the window, where nothing lies).
struct RimFigures {
    int shadowedOutside = 0;
    int blended = 0;
    int cornersOfDesktop = 0;
    int corners = 0;
};

RimFigures measureRim(const QRect& window, int size)
{
    const QImage shot = grabScreen(QRect(window.topLeft(), QSize(size, size)));
    const QRgb desktop = grabScreen(QRect(window.topLeft() - QPoint(100, 100), QSize(1, 1))).pixel(0, 0);
    const double r = size / 2.0;
    auto distance = [r](int x, int y) { return std::hypot(x + 0.5 - r, y + 0.5 - r); };
    QSet<QRgb> faceColours;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (distance(x, y) < r - 2)
                faceColours.insert(shot.pixel(x, y));
    RimFigures f;
    // Around the window's square, off the disc: darker only under a square shadow.
    const QImage around = grabScreen(window.adjusted(-30, -30, 30, 30));
    for (int y = 0; y < around.height(); ++y)
        for (int x = 0; x < around.width(); ++x)
            if (std::hypot(x - 30 + 0.5 - r, y - 30 + 0.5 - r) > r + 40)
                f.shadowedOutside += around.pixel(x, y) != desktop;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = distance(x, y);
            const QRgb p = shot.pixel(x, y);
            if (d > r + 2) {
                ++f.corners;
                f.cornersOfDesktop += p == desktop;
            } else if (d > r - 2 && p != desktop && !faceColours.contains(p)) {
                ++f.blended;
            }
        }
    return f;
}

TEST_F(DesktopJourney, UnderACompositorTheDiscHasASmoothEdgeAndFollowsItsComingAndGoing)
{
    Backdrop desktop;
    ASSERT_TRUE(desktop.start(QStringLiteral("#3060c0")));
    Compositor picom;
    ASSERT_TRUE(picom.start()) << "picom did not take the compositing selection";
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    const QRect g = geometry();
    // Once picom shows the clock's first frame.
    RimFigures smooth;
    waitUntil(
        [&] {
            smooth = measureRim(g, 180);
            return smooth.blended > 300 && smooth.cornersOfDesktop == smooth.corners && smooth.shadowedOutside == 0;
        },
        15000);
    std::printf("with a compositor: %d blended rim pixels, %d of %d corner pixels show the desktop\n", smooth.blended,
                smooth.cornersOfDesktop, smooth.corners);
    EXPECT_GT(smooth.blended, 300);
    EXPECT_EQ(smooth.cornersOfDesktop, smooth.corners) << "a square corner shows";
    EXPECT_EQ(smooth.shadowedOutside, 0) << "a square shadow shows";

    // The compositor goes: the window is cut to the disc again, within the
    // few seconds between two looks.
    ASSERT_TRUE(picom.stop());
    RimFigures cut;
    waitUntil(
        [&] {
            cut = measureRim(g, 180);
            return cut.blended < smooth.blended / 4;
        },
        15000);
    std::printf("without: %d blended rim pixels, %d of %d corner pixels show the desktop\n", cut.blended,
                cut.cornersOfDesktop, cut.corners);
    EXPECT_LT(cut.blended, smooth.blended / 4);
    EXPECT_EQ(cut.cornersOfDesktop, cut.corners);
}

// How far the screen's disc lies from the clock's frame of one of the seconds
// between from and to, composed from scratch as a compositor shows a window
// blended through its alpha: the frame cut to a smooth disc and to the
// window's shape, faded to opacity, over the desktop's colour. Answers the
// largest difference of a channel for the closest second, or 255 when no
// second shows enough of the hands to tell.
int farthestChannelFromFrameBetween(const QImage& shown, const QDateTime& from, const QDateTime& to, qreal opacity,
                                    QRgb desktop)
{
    QImage coverage(180, 180, QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(0, 0, 180, 180));
    painter.end();
    // The window's own shape, a pixel wider than the disc, which the
    // compositor's shadow follows; on the rim it cuts a few partly covered
    // pixels.
    const QRegion shape(-1, -1, 182, 182, QRegion::Ellipse);
    int best = 255;
    for (QDateTime at = from; at <= to; at = at.addSecs(1)) {
        ClockState clock = makeClock(180, at.date());
        ComposeFrame(clock, at);
        const QImage& frame = clock.FrameBitmap;
        int handPixels = 0, farthest = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 180; ++x) {
                handPixels += frame.pixel(x, y) != clock.FaceBitmap.pixel(x, y);
                const double alpha = shape.contains(QPoint(x, y)) ? qAlpha(coverage.pixel(x, y)) / 255.0 * opacity : 0;
                const QRgb source = frame.pixel(x, y), got = shown.pixel(x, y);
                const int channels[][3] = {{qRed(source), qRed(desktop), qRed(got)},
                                           {qGreen(source), qGreen(desktop), qGreen(got)},
                                           {qBlue(source), qBlue(desktop), qBlue(got)}};
                for (const auto& [front, back, seen] : channels)
                    farthest =
                        std::max(farthest, std::abs(seen - int(std::lround(front * alpha + back * (1 - alpha)))));
            }
        if (handPixels > 100)
            best = std::min(best, farthest);
    }
    return best;
}

// Under a compositor, whether the ticks are pushed past the toolkit or it
// repaints them (VEXLO_DIRECT_PAINT=0), the window shows the same frame.
class CompositedFrame : public DesktopJourney, public ::testing::WithParamInterface<const char*> {};

TEST_P(CompositedFrame, EachSecondShowsTheFrameCutToASmoothDiscAndFadedOverTheDesktop)
{
    if (*GetParam())
        extraEnvironment.insert(QStringLiteral("VEXLO_DIRECT_PAINT"), QString::fromLatin1(GetParam()));
    Backdrop backdrop;
    ASSERT_TRUE(backdrop.start(QStringLiteral("#3060c0")));
    Compositor picom;
    ASSERT_TRUE(picom.start()) << "picom did not take the compositing selection";
    // The pointer away from where the clock appears, which it fades under
    // (an earlier journey in this X server may have left it there).
    xdotool({"mousemove", "0", "0"});
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    const QRect g = geometry();
    const QRgb desktop = qRgb(0x30, 0x60, 0xc0);
    // A few rounding steps apart at most: the compositor blends with its own
    // arithmetic. A hand of another second, a hard edge or a missing fade
    // differ by tens.
    const int tolerance = 3;
    struct Look {
        const char* what;
        qreal opacity;
    } looks[] = {{"opaque", 1.0}, {"faded under the pointer", 50 / 255.0}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        if (look.opacity < 1.0)
            xdotool({"mousemove", QString::number(g.center().x()), QString::number(g.center().y())});
        // Several ticks in a row, each showing only what changed since the
        // last, over the first frame the toolkit painted.
        QDateTime last = QDateTime::currentDateTime();
        for (int tick = 0; tick < 3; ++tick) {
            int farthest = 255;
            waitUntil(
                [&] {
                    if (QDateTime::currentSecsSinceEpoch() == last.toSecsSinceEpoch())
                        return false;
                    const QDateTime before = QDateTime::currentDateTime();
                    const QImage shown = grabScreen(QRect(g.topLeft(), QSize(180, 180)));
                    farthest = farthestChannelFromFrameBetween(shown, before.addSecs(-1), QDateTime::currentDateTime(),
                                                               look.opacity, desktop);
                    return farthest <= tolerance;
                },
                8000, 50);
            EXPECT_LE(farthest, tolerance) << "tick " << tick;
            last = QDateTime::currentDateTime();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PushedOrRepainted, CompositedFrame, ::testing::Values("", "0"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? "ToolkitRepaint" : "Pushed");
                         });

} // namespace
} // namespace vexlo
