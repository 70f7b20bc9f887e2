// Every caption of the alarm dialogs shows whole in its own font.

#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "alarms/TForm5.h"
#include "state/ClockState.h"
#include "support/ClockFixture.h"
#include "support/TextsCutOff.h"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(AlarmDialogTexts, NoCaptionIsCutOff)
{
    ClockState state = testing::makeClock(180);
    TForm2 editor{state};
    TForm3 list{state};
    TForm5 notification{state};
    for (const QWidget* dialog : {static_cast<QWidget*>(&editor), static_cast<QWidget*>(&list),
                                  static_cast<QWidget*>(&notification)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        const QStringList cut = testing::textsCutOff(*dialog);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

} // namespace
} // namespace vexlo
