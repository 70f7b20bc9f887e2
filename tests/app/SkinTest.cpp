// SPDX-License-Identifier: MIT

// The program's look: the Fusion style and its sheet, given to each window
// when it first opens.

#include "app/ClockDialogs.h"
#include "app/ClockWindows.h"
#include "app/Skin.h"
#include "app/TForm1.h"
#include "options/TForm4.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"
#include "alarms/TForm5.h"
#include "state/ClockState.h"
#include "support/ClockFixture.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vexlo {
namespace {

QApplication& application()
{
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

TEST(Skin, DialogsMadeAtStartTakeTheSheetOnlyWhenTheyFirstOpen)
{
    const WindowSkin skin(application());
    EXPECT_EQ(application().style()->name().toLower(), QStringLiteral("fusion"));
    ASSERT_TRUE(skin.sheet().contains(QStringLiteral("QMenu")));

    QTemporaryDir dir;
    const ClockWindows w = CreateClockWindows(dir.path());
    TForm4& options = w.dialogs->form4();
    QCoreApplication::processEvents();
    EXPECT_TRUE(options.styleSheet().isEmpty());
    EXPECT_FALSE(options.testAttribute(Qt::WA_WState_Polished));

    options.show();
    EXPECT_TRUE(options.styleSheet().startsWith(skin.sheet()));
    options.hide();
    options.show();
    EXPECT_EQ(options.styleSheet(), options.styleSheet().left(skin.sheet().size())) << "the sheet was given twice";

    // A window made later, such as a menu, takes it too.
    QMenu menu;
    menu.addAction(QStringLiteral("Quitter"));
    menu.ensurePolished();
    EXPECT_EQ(menu.styleSheet(), skin.sheet());
}

using MakeDialog = std::function<std::unique_ptr<QWidget>(ClockState&)>;

// A dialog as it opens: its picture and the font of each of its widgets.
struct Opened {
    QImage image;
    QStringList fonts;
};

Opened opened(const MakeDialog& make)
{
    ClockState state = testing::makeClock();
    const std::unique_ptr<QWidget> dialog = make(state);
    dialog->show();
    QCoreApplication::processEvents();
    Opened o{dialog->grab().toImage(), {}};
    for (const QWidget* w : dialog->findChildren<QWidget*>())
        o.fonts << w->objectName() + QLatin1Char(' ') + w->font().toString();
    return o;
}

// A sheet set on the whole program made the widgets two levels down fall
// back to the program's default font, in place of the one their form gives.
TEST(Skin, AnOpenedDialogShowsTheSheetInTheFontsItsFormGives)
{
    const std::vector<std::pair<const char*, MakeDialog>> dialogs{
        {"options", [](ClockState& s) { return std::make_unique<TForm4>(s); }},
        {"time range", [](ClockState& s) { return std::make_unique<TForm7>(s); }},
        {"range list", [](ClockState& s) { return std::make_unique<TForm8>(s); }},
        {"notification", [](ClockState& s) { return std::make_unique<TForm5>(s); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        const Opened plain = opened(make);
        const WindowSkin skin(application());
        const Opened skinned = opened(make);
        EXPECT_EQ(skinned.fonts, plain.fonts);
        EXPECT_NE(skinned.image, plain.image) << "the sheet does not show";
    }
}

} // namespace
} // namespace vexlo
