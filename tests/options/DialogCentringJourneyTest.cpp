// SPDX-License-Identifier: MIT

// The dialogs that open in the middle of the screen, as a person finds them:
// the real program in a real X server, with no window manager and under one
// that puts each dialog in a frame of its own. The middle is the outer
// frame's, the edge a person sees.

#include "support/FormGeometry.h"
#include "support/RealClock.h"
#include "support/WindowManager.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

namespace vexlo {
namespace {

using namespace vexlo::testing;

const QString OptionsTitle = QStringLiteral("Vexlo Options de l'horloge");
// The screen with-xvfb.sh gives, no panel on it.
const QRect WorkArea(0, 0, 1920, 1080);

// How far the middle of the window's outer edge lies from the work area's,
// in the larger of the two directions.
int offCentre(const QRect& outer)
{
    const QPointF middle = QRectF(outer).center();
    const QPointF areaMiddle = QRectF(WorkArea).center();
    return int(std::max(std::abs(middle.x() - areaMiddle.x()), std::abs(middle.y() - areaMiddle.y())) + 0.5);
}

class DialogCentring : public RealClock {
protected:
    const FormGeometry OptionsForm{"options/TForm4.ui"};
    const QPoint PictureButton = OptionsForm.centre("Button1");

    void SetUp() override { ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), WorkArea); }

    struct CentredDialog {
        const char* name;
        QString title;
        // Opens the dialog from wherever the clock stands.
        std::function<void()> open;
        // Closes what open opened.
        std::function<void(const QString& dialog)> close;
    };

    std::vector<CentredDialog> centredDialogs()
    {
        const auto fromMenu = [this](ClockMenu item) { return [this, item] { chooseMenuItem(item); }; };
        const auto escape = [](const QString& dialog) {
            // The pointer goes to the dialog as a hand would, and back to
            // the clock for the next right-click.
            const QPoint middle = outerGeometry(dialog).center();
            xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y())});
            xdotool({"windowfocus", "--sync", dialog});
            key(QStringLiteral("Escape"));
        };
        return {
            {"Options", OptionsTitle, fromMenu(ClockMenu::Options), escape},
            {"Alarme", QStringLiteral("Vexlo Alarme"), fromMenu(ClockMenu::Alarme), escape},
            {"Liste alarmes", QStringLiteral("Vexlo"), fromMenu(ClockMenu::ListeAlarmes), escape},
            {"the framing dialog", QStringLiteral("Vexlo - Charger une image"),
             [this] {
                 chooseMenuItem(ClockMenu::Options);
                 options_ = waitForDialog(OptionsTitle);
                 ASSERT_FALSE(options_.isEmpty()) << "the options did not open";
                 // The options are centred first: the button is where the form puts it.
                 waitUntil([&] { return offCentre(outerGeometry(options_)) <= 2; }, 20000);
                 clickIn(options_, PictureButton);
             },
             [this, escape](const QString& dialog) {
                 escape(dialog);
                 ASSERT_TRUE(waitUntilClosed(dialog));
                 escape(options_);
                 ASSERT_TRUE(waitUntilClosed(options_));
             }},
        };
    }

    // Each dialog opens in the middle of the work area, and again after the
    // user moved it away and closed it.
    void expectEveryDialogCentredAtEveryOpening()
    {
        for (const CentredDialog& d : centredDialogs()) {
            SCOPED_TRACE(d.name);
            for (int opening = 1; opening <= 2; ++opening) {
                SCOPED_TRACE(::testing::Message() << "opening " << opening);
                d.open();
                ASSERT_FALSE(HasFatalFailure());
                const QString dialog = waitForDialog(d.title);
                ASSERT_FALSE(dialog.isEmpty()) << "the dialog did not open";
                // The dialog may be placed again once its frame is known:
                // what counts is where it comes to rest.
                EXPECT_TRUE(waitUntil([&] { return offCentre(outerGeometry(dialog)) <= 2; }, 20000))
                    << "the outer edge is at " << outerGeometry(dialog) << ", its middle "
                    << offCentre(outerGeometry(dialog)) << " pixels from the screen's";
                if (opening == 1) {
                    // The user moves it into a corner before closing it.
                    xdotool({"windowmove", dialog, "40", "60"});
                    EXPECT_TRUE(waitUntil([&] { return outerGeometry(dialog).center().x() < 900; }, 20000))
                        << "the dialog did not move";
                }
                d.close(dialog);
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_TRUE(waitUntilClosed(dialog)) << "the dialog did not close";
            }
        }
    }

private:
    QString options_;
};

TEST_F(DialogCentring, EachCentredDialogOpensInTheMiddleOfTheScreenWithoutAWindowManager)
{
    startClock();
    expectEveryDialogCentredAtEveryOpening();
}

TEST_F(DialogCentring, EachCentredDialogsFrameOpensInTheMiddleOfTheScreenUnderAWindowManager)
{
    WindowManager windowManager;
    ASSERT_TRUE(windowManager.start()) << "openbox did not start";
    startClock();
    expectEveryDialogCentredAtEveryOpening();
}

} // namespace
} // namespace vexlo
