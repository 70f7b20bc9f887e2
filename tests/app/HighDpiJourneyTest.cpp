// SPDX-License-Identifier: MIT

// The clock on a high-density screen: Qt scaling by 2 on a 3840x2160 X
// screen (support/with-xvfb.sh started with VEXLO_XVFB_SCREEN=3840x2160x24).

#include "support/PixelDoubling.h"
#include "support/QtPrinters.h"
#include "support/RealClock.h"

#include <QRegion>

#include <cstdio>

namespace vexlo {
namespace {

using namespace vexlo::testing;

class HighDpiJourney : public RealClock {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 3840, 2160));
        extraEnvironment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    }
};

TEST_F(HighDpiJourney, TheClockKeepsItsPlaceAndSizeAndItsFaceIsNotPixelDoubled)
{
    startClock();
    ASSERT_FALSE(HasFatalFailure());
    // The logical 184x184 window at the lower right of a logical 1920x1080 screen.
    EXPECT_EQ(geometry(), QRect(3408, 1728, 368, 368));

    const int side = 360;
    QThread::msleep(1500);
    const QImage disc = grabScreen(QRect(geometry().topLeft(), QSize(side, side)));
    const PixelDoubling doubling = MeasurePixelDoubling(disc, side);
    const int blocks = doubling.blocks, plain = doubling.plain;
    std::printf("on screen at scale 2: %d of %d 2x2 blocks of the disc are one colour (%.1f %%)\n", plain, blocks,
                100.0 * plain / blocks);
    EXPECT_LT(plain, blocks * 97 / 100) << "the face is pixel-doubled";
}

} // namespace
} // namespace vexlo
