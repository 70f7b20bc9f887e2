// SPDX-License-Identifier: MIT

// The alarm dialogs' captions show whole in their own fonts, and their OK and
// Annuler buttons carry the icons the other dialogs' buttons carry.

#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "alarms/TForm5.h"
#include "state/ClockState.h"
#include "support/ClockFixture.h"
#include "support/TextsCutOff.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Builds the three alarm dialogs over one clock state and inspects their widgets. One test expects
// textsCutOff to return an empty list for each dialog; the other finds push buttons by object name
// and expects an icon on each. Both name the dialog in a trace, so that a failure inside the loop
// tells which one it concerns.
TEST(AlarmDialogTexts, NoCaptionIsCutOff)
{
    ClockState state = testing::makeClock(180);
    TForm2 editor{state};
    TForm3 list{state};
    TForm5 notification{state};
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (const QWidget* dialog :
         {static_cast<QWidget*>(&editor), static_cast<QWidget*>(&list), static_cast<QWidget*>(&notification)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        const QStringList cut = testing::textsCutOff(*dialog);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

TEST(AlarmDialogButtons, OkAndAnnulerCarryTheirIcons)
{
    ClockState state = testing::makeClock(180);
    TForm2 editor{state};
    TForm3 list{state};
    TForm5 notification{state};
    const struct {
        const QWidget* dialog;
        const char* button;
    } buttons[] = {{&editor, "BitBtn4"}, {&editor, "BitBtn5"}, {&list, "BitBtn1"}, {&notification, "BitBtn1"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.dialog->objectName().toStdString() + " " + b.button);
        const auto* button = b.dialog->findChild<QPushButton*>(QString::fromLatin1(b.button));
        // Ends the test on a missing button, as the next line dereferences it.
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull());
    }
}

} // namespace
} // namespace vexlo
