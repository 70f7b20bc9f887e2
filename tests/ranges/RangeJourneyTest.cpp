// SPDX-License-Identifier: MIT

// Time ranges in the real program: added from the menu, drawn on the dial,
// deleted from the list while the list is open.

#include "support/FormGeometry.h"
#include "support/RealClock.h"

#include <QElapsedTimer>

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QRgb Lime = qRgb(0, 255, 0);

class RangeJourney : public RealClock {
protected:
    void SetUp() override { startClock(); }

    // Pixels of the colour on the clock as the screen shows it.
    int onDial(QRgb colour)
    {
        const QImage dial = grabScreen(QRect(geometry().topLeft(), QSize(180, 180)));
        int count = 0;
        for (int y = 0; y < dial.height(); ++y)
            for (int x = 0; x < dial.width(); ++x)
                if (dial.pixel(x, y) == colour)
                    ++count;
        return count;
    }

    // Waits until the window's area of the screen is painted, so that clicks
    // reach controls that exist.
    static bool painted(const QString& window)
    {
        return waitUntil(
            [&] {
                const QImage area = grabScreen(windowGeometry(window));
                return !area.isNull() && area.pixel(area.width() / 2, area.height() - 2) != qRgb(0, 0, 0);
            },
            15000);
    }

    // Picks a menu item and waits for the dialog it opens to be on the screen;
    // an empty id when it does not come.
    QString openDialog(ClockMenu item, const QString& title)
    {
        chooseMenuItem(item);
        const QString dialog = waitForDialog(title);
        if (dialog.isEmpty() || !painted(dialog)) {
            ADD_FAILURE() << title.toStdString() << " did not open";
            return {};
        }
        return dialog;
    }
};

TEST_F(RangeJourney, ARangeAddedFromTheMenuIsDrawnAndGoesWhenDeletedFromTheList)
{
    ASSERT_TRUE(waitUntil([&] { return onDial(qRgb(0, 0, 0)) < 180 * 180 / 2; }, 15000)) << "no frame shown";
    EXPECT_EQ(onDial(Lime), 0);

    const QString editor = openDialog(ClockMenu::PlageHoraire, "Vexlo Plage horaire");
    ASSERT_FALSE(editor.isEmpty());
    const QPoint e = windowGeometry(editor).topLeft();
    EXPECT_EQ(outerTopLeft(editor), QPoint(200, 108));
    const FormGeometry editorForm("ranges/TForm7.ui");
    clickAt(e + editorForm.centre("Shape6"));  // the lime swatch
    clickAt(e + editorForm.centre("BitBtn4")); // OK
    ASSERT_TRUE(waitUntilClosed(editor)) << "the editor stayed open";

    // Two arcs of a third of the dial, with their strokes.
    ASSERT_TRUE(waitUntil([&] { return onDial(Lime) > 300; }, 15000)) << "no lime arc on the dial";

    const QString list = openDialog(ClockMenu::ListePlages, "Vexlo Liste des plages horaires");
    ASSERT_FALSE(list.isEmpty());
    const QPoint l = windowGeometry(list).topLeft();
    EXPECT_EQ(outerTopLeft(list), QPoint(256, 130));
    const FormGeometry listForm("ranges/TForm8.ui");
    EXPECT_EQ(grabScreen(QRect(l + listForm.centre("Panel2"), QSize(1, 1))).pixel(0, 0), Lime) << "row 1's colour box";

    QElapsedTimer sinceDelete;
    clickAt(l + listForm.centre("Button1")); // row 1's "Supprimer"
    sinceDelete.start();
    ASSERT_TRUE(waitUntil([&] { return onDial(Lime) == 0; }, 15000, 50)) << "the arc stayed on the dial";
    std::cout << "[ figure ] arc gone " << sinceDelete.elapsed() << " ms after the click" << std::endl;
    EXPECT_TRUE(visibleWindows(clock.processId()).contains(list)) << "the list closed by itself";

    clickAt(l + listForm.centre("BitBtn1")); // OK
    EXPECT_TRUE(waitUntilClosed(list));
    EXPECT_EQ(clock.state(), QProcess::Running);
}

} // namespace
} // namespace vexlo
