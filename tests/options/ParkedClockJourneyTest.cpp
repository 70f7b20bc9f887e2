// SPDX-License-Identifier: MIT

// A clock the user parked partly off the screen, as a person leaves it there:
// applying the options, with or without a new size, keeps its left and top
// edges where the user put them.

#include "support/FormGeometry.h"
#include "support/RealClock.h"

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QString OptionsTitle = QStringLiteral("Vexlo Options de l'horloge");
// Past the right and bottom edges of the 1920 x 1080 screen.
const QPoint Parked(1827, 914);

class ParkedClockJourney : public RealClock {
protected:
    const FormGeometry OptionsForm{"options/TForm4.ui"};
    const QPoint SizeBox = OptionsForm.leftThird("SpinEdit1");
    const QPoint Fermer = OptionsForm.centre("BitBtn1");

    void SetUp() override { ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080)); }

    // From the menu, right-clicking the part of the disc left on the screen:
    // the clock's middle may lie past the screen's edge.
    QString openOptions()
    {
        const QRect g = geometry();
        const int before = static_cast<int>(visibleWindows(clock.processId()).size());
        clickAt(g.topLeft() + QPoint(g.width() / 4, g.height() / 2), 3);
        EXPECT_TRUE(waitUntil([&] { return visibleWindows(clock.processId()).size() > before; })) << "no pop-up menu";
        QStringList keys{QStringLiteral("key")};
        for (int i = 0; i <= static_cast<int>(ClockMenu::Options); ++i)
            keys << QStringLiteral("Down");
        keys << QStringLiteral("Return");
        xdotool(keys);
        const QString options = waitForDialog(OptionsTitle);
        EXPECT_FALSE(options.isEmpty()) << "the options did not open";
        return options;
    }
};

TEST_F(ParkedClockJourney, AClockParkedPartlyOffTheScreenKeepsItsPlaceWhenTheOptionsAreApplied)
{
    startClock();
    const QRect start = geometry();
    dragIn(window, QPoint(start.width() / 2, start.height() / 2), Parked - start.topLeft());
    ASSERT_TRUE(waitUntil([&] { return geometry().topLeft() == Parked; }, 20000))
        << "the drag left the clock at " << geometry();

    // Closed with "Fermer", the size unchanged: the applied window is four
    // pixels wider and higher than the one the clock starts with, and grows
    // from the same left and top edges.
    QString options = openOptions();
    ASSERT_FALSE(options.isEmpty());
    clickIn(options, Fermer);
    ASSERT_TRUE(waitUntilClosed(options));
    EXPECT_TRUE(waitUntil([&] { return geometry().width() == start.width() + 4; }, 20000))
        << "the clock is at " << geometry();
    EXPECT_EQ(geometry(), QRect(Parked, start.size() + QSize(4, 4))) << "the options moved the parked clock";

    // A larger size too, further off the screen, where the user chose to
    // keep it.
    options = openOptions();
    ASSERT_FALSE(options.isEmpty());
    clickIn(options, SizeBox);
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("240"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntilClosed(options));
    EXPECT_TRUE(waitUntil([&] { return geometry().width() == 248; }, 20000)) << "the clock is at " << geometry();
    EXPECT_EQ(geometry(), QRect(Parked, QSize(248, 248)));
}

} // namespace
} // namespace vexlo
