// SPDX-License-Identifier: MIT

// Every caption of the range dialogs shows whole in its own font.

#include "ranges/TForm7.h"
#include "ranges/TForm8.h"
#include "state/ClockState.h"
#include "support/ClockFixture.h"
#include "support/TextsCutOff.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(RangeDialogTexts, NoCaptionIsCutOff)
{
    ClockState state = testing::makeClock(180);
    TForm7 editor{state};
    TForm8 list{state};
    for (const QWidget* dialog : {static_cast<QWidget*>(&editor), static_cast<QWidget*>(&list)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        const QStringList cut = testing::textsCutOff(*dialog);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

} // namespace
} // namespace vexlo
