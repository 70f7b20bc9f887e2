// SPDX-License-Identifier: MIT

#include "app/ClockShape.h"
#include "app/FadedDisc.h"
#include "app/FramePresenter.h"

#include "platform/paint/PaintBands.h"
#include "render/ClockStartup.h"
#include "render/LiveFrame.h"
#include "state/ClockState.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace vexlo {
namespace {

// A clock shown in a window blended through its alpha, at a pixel ratio,
// whose frame has moved on by a few seconds: changed_ holds what the last
// tick changed, in the frame's pixels.
struct FadedClock {
    explicit FadedClock(qreal ratio) : shape(window, disc, state, WindowShaping::Alpha)
    {
        ClockStartup startup;
        startup.settings.SIZE = 180;
        startup.pixelRatio = ratio;
        startup.today = QDate(2026, 12, 12);
        PrepareClock(state, startup);
        shape.shape(180, 184, QPoint(0, 0));
        live.FacePainted(state, startup.today);
        const QDateTime at(startup.today, QTime(10, 8, 37));
        live.Compose(state, at);
        const QRegion logical = live.Compose(state, at.addSecs(1));
        for (const QRect& r : logical)
            changed += QRect(r.topLeft() * ratio, r.size() * ratio);
    }

    // The frame as the toolkit paints the whole disc into a translucent
    // window's backing store, which starts transparent.
    QImage paintedByTheToolkit(FramePresenter& presenter) const
    {
        const QImage& frame = state.FrameBitmap;
        QImage backing(frame.size(), QImage::Format_ARGB32_Premultiplied);
        backing.fill(Qt::transparent);
        backing.setDevicePixelRatio(frame.devicePixelRatio());
        QPainter painter(&backing);
        presenter.paint(painter, QRegion(0, 0, 180, 180));
        painter.end();
        backing.setDevicePixelRatio(1.0);
        return backing;
    }

    ClockState state;
    QWidget window;
    QWidget disc{&window};
    ClockShape shape;
    LiveFrame live;
    QRegion changed;
};

TEST(FadedDisc, TheBandsComposedForThePushShowWhatTheToolkitPaintsEdgeAndFadeIncluded)
{
    struct Case {
        qreal ratio;
        int opacity;
    } cases[] = {{1.0, 255}, {1.0, 100}, {1.0, 50}, {2.0, 255}, {2.0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", opacity " << c.opacity);
        FadedClock clock(c.ratio);
        clock.shape.showAtOpacity(c.opacity);
        FramePresenter presenter(clock.window, clock.disc, clock.state, clock.shape);
        const QImage expected = clock.paintedByTheToolkit(presenter);

        // What the composed image held before: another frame's pixels.
        const QImage& frame = clock.state.FrameBitmap;
        QImage composed(frame.size(), QImage::Format_ARGB32_Premultiplied);
        composed.fill(qRgba(200, 30, 30, 255));
        const QImage before = composed;
        ASSERT_FALSE(clock.changed.isEmpty());
        ComposeFadedDisc(composed, frame, clock.shape.discCoverage(frame), clock.shape.paintedOpacity(),
                         PaintBands(clock.changed, 1.0));

        int inBand = 0, wrongInBand = 0, touchedOutside = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                if (clock.changed.contains(QPoint(x, y))) {
                    ++inBand;
                    wrongInBand += composed.pixel(x, y) != expected.pixel(x, y);
                } else {
                    touchedOutside += composed.pixel(x, y) != before.pixel(x, y);
                }
            }
        EXPECT_GT(inBand, 100);
        EXPECT_EQ(wrongInBand, 0) << "of " << inBand << " pixels the tick changed";
        EXPECT_EQ(touchedOutside, 0);
    }
}

TEST(FadedDisc, ThePixelsAreTheFramePremultipliedByTheEdgesCoverageAndTheFade)
{
    for (const int opacity : {255, 100}) {
        SCOPED_TRACE(opacity);
        FadedClock clock(1.0);
        clock.shape.showAtOpacity(opacity);
        const QImage& frame = clock.state.FrameBitmap;
        QImage composed(frame.size(), QImage::Format_ARGB32_Premultiplied);
        ComposeFadedDisc(composed, frame, clock.shape.discCoverage(frame), clock.shape.paintedOpacity(),
                         {frame.rect()});
        // Worked out pixel by pixel from the disc's geometry rather than
        // with a painter: opaque inside the rim, empty in the corners, and
        // in between the frame's colour scaled by the alpha shown.
        int far = 0, rim = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 180; ++x) {
                const double d = std::hypot(x + 0.5 - 90, y + 0.5 - 90);
                const QRgb shown = composed.pixel(x, y);
                const QRgb source = frame.pixel(x, y);
                const int alpha = qAlpha(shown);
                int wantedAlpha = -1;
                if (d < 88)
                    wantedAlpha = opacity;
                else if (d > 91)
                    wantedAlpha = 0;
                else
                    ++rim;
                if (wantedAlpha >= 0 && std::abs(alpha - wantedAlpha) > 1)
                    ++far;
                const std::pair<int, int> channels[] = {
                    {qRed(shown), qRed(source)}, {qGreen(shown), qGreen(source)}, {qBlue(shown), qBlue(source)}};
                for (const auto& [got, of] : channels)
                    if (std::abs(got - of * alpha / 255) > 2)
                        ++far;
            }
        EXPECT_EQ(far, 0);
        // The soft edge: partly covered pixels along the whole rim.
        int partial = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 180; ++x)
                partial += qAlpha(composed.pixel(x, y)) > 0 && qAlpha(composed.pixel(x, y)) < opacity - 1;
        EXPECT_GT(partial, 300) << rim << " pixels lie on the rim";
    }
}

} // namespace
} // namespace vexlo
