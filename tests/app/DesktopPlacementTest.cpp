// SPDX-License-Identifier: MIT

#include "app/ClockPlacement.h"
#include "app/DialogWindows.h"
#include "platform/desktop/CompositorWatch.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

const QRect FullHd(0, 0, 1920, 1080);
// A 44-pixel panel along the bottom.
const QRect AbovePanel(0, 0, 1920, 1036);

TEST(ClockPlacement, TheStartPlaceIsTheLowerRightCornerOfTheWorkArea)
{
    EXPECT_EQ(StartPlace(FullHd, 184), QPoint(1704, 864));
    EXPECT_EQ(StartPlace(AbovePanel, 184), QPoint(1704, 1036 - 184 - 32));
    // A second screen to the left of the first one, with a panel on top.
    EXPECT_EQ(StartPlace(QRect(-1280, 30, 1280, 994), 104), QPoint(-104 - 32, 1024 - 104 - 32));
}

TEST(ClockPlacement, AGrownClockKeepsItsCornerUnlessItWouldCrossTheRightOrBottomEdge)
{
    struct Case {
        QPoint from;
        int side;
        QPoint expected;
    } cases[] = {
        {{100, 100}, 248, {100, 100}},                // room enough: the corner stays
        {{1704, 864}, 248, {1920 - 248, 1080 - 248}}, // the default place: up and left
        {{1704, 100}, 248, {1920 - 248, 100}},        // only the right edge crossed
        {{100, 900}, 248, {100, 1080 - 248}},         // only the bottom edge crossed
        {{1672, 832}, 248, {1672, 832}},              // touching both edges is whole
        {{5, 5}, 2000, {0, 0}},                       // bigger than the area: its corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x() << "," << c.from.y() << " side " << c.side);
        EXPECT_EQ(PlaceAfterResize(c.from, c.side, FullHd), c.expected);
    }
    // Left or up beyond the area is not this rule's business.
    EXPECT_EQ(PlaceAfterResize({-50, -20}, 100, FullHd), QPoint(-50, -20));
}

TEST(ClockPlacement, AClockNoLongerWholeOnAScreenMovesInsideTheNearestOne)
{
    const QRect shrunk(0, 0, 1280, 720);
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 1024);
    struct Case {
        QRect window;
        QList<QRect> areas;
        QPoint expected;
    } cases[] = {
        {{1704, 864, 184, 184}, {FullHd}, {1704, 864}},             // whole: stays
        {{1704, 864, 184, 184}, {shrunk}, {1280 - 184, 720 - 184}}, // screen shrank: far outside
        {{1000, 600, 184, 184}, {shrunk}, {1000, 720 - 184}},       // partly outside: up only
        {{1704, 864, 184, 184}, {AbovePanel}, {1704, 1036 - 184}},  // a panel appeared under it
        {{2800, 900, 184, 184}, {left}, {1920 - 184, 900 - 4}},     // its monitor unplugged
        {{1850, 100, 184, 184}, {left, right}, {1920, 100}},        // mostly on the right screen
        {{1800, 100, 184, 184}, {left, right}, {1920 - 184, 100}},  // mostly on the left screen
        {{10, 10, 184, 184}, {}, {10, 10}},                         // no screen at all: no move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x() << "," << c.window.y());
        EXPECT_EQ(KeepWhole(c.window, c.areas), c.expected);
    }
}

TEST(DialogWindows, ADialogOffTheAreaIsCentredOnItAndOneWholeOnItStays)
{
    const QRect second(1920, 0, 1280, 1024);
    EXPECT_EQ(DialogPlace(QRect(760, 440, 400, 200), second), QPoint(1920 + 440, 412));
    EXPECT_EQ(DialogPlace(QRect(2000, 100, 400, 200), second), QPoint(2000, 100));
    // Larger than the area: its top-left corner stays reachable.
    EXPECT_EQ(DialogPlace(QRect(0, 0, 1400, 1100), second), QPoint(1920, 0));
}

TEST(Compositor, TheScreenNumberComesFromTheDisplayName)
{
    EXPECT_EQ(ScreenNumberOfDisplay(":0"), 0);
    EXPECT_EQ(ScreenNumberOfDisplay(":1.2"), 2);
    EXPECT_EQ(ScreenNumberOfDisplay("host.example:10.1"), 1);
    EXPECT_EQ(ScreenNumberOfDisplay("[::1]:3"), 0);
    EXPECT_EQ(ScreenNumberOfDisplay(""), 0);
}

} // namespace
} // namespace vexlo
