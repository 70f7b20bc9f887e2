// SPDX-License-Identifier: MIT

// Return validates the alarm editor whatever the mouse clicked before: a
// click on a colour square chooses it and leaves the keyboard focus where it
// was, as a click on the arrows does.

#include "support/FormGeometry.h"
#include "support/RealClock.h"

namespace vexlo {
namespace {

using namespace vexlo::testing;

class ReturnAfterClickJourney : public RealClock {};

TEST_F(ReturnAfterClickJourney, ArrowsThenAColourSquareThenReturnStoresTheAlarm)
{
    // A minute before the one the editor proposes: time enough to open it
    // before 10:01 on a busy machine.
    startClock(QStringLiteral("@2024-03-15 10:00:00"));
    chooseMenuItem(ClockMenu::Alarme);
    const QString editor = waitForDialog(QStringLiteral("Vexlo Alarme"));
    ASSERT_FALSE(editor.isEmpty()) << "the alarm editor did not open";
    const QPoint e = windowGeometry(editor).topLeft();
    const FormGeometry form("alarms/TForm2.ui");

    // 10:01 proposed; two hours later, then the blue square.
    clickAt(e + form.upperHalf("SpinH"));
    clickAt(e + form.upperHalf("SpinH"));
    clickAt(e + form.centre("Shape8"));
    const QRect timeBox = form.rect("Edit1").translated(e);
    const auto blueShare = [&] {
        const QImage shot = grabScreen(timeBox);
        int blue = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                blue += shot.pixel(x, y) == qRgb(0, 0, 255);
        return double(blue) / (shot.width() * shot.height());
    };
    ASSERT_TRUE(waitUntil([&] { return blueShare() > 0.5; })) << "the click did not choose the blue square";

    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntilClosed(editor)) << "Return left the editor open";
    // The stored alarm, the first to come, shows in the title.
    EXPECT_TRUE(waitUntil([&] { return windowTitle(window) == QStringLiteral("Quarn 12h01"); }, 10000, 100))
        << windowTitle(window).toStdString();
}

} // namespace
} // namespace vexlo
