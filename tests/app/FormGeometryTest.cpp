// SPDX-License-Identifier: MIT

// The real-window tests click controls where the forms' .ui files place
// them: this holds them to it, for every control of every window.

#include "alarms/TForm2.h"
#include "alarms/TForm3.h"
#include "alarms/TForm5.h"
#include "app/ClockDialogs.h"
#include "app/ClockWindows.h"
#include "options/TForm4.h"
#include "options/TForm6.h"
#include "ranges/TForm7.h"
#include "ranges/TForm8.h"
#include "support/FormGeometry.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace vexlo {
namespace {

using vexlo::testing::FormGeometry;

TEST(FormGeometry, EveryControlIsShownWhereItsFormFilePlacesIt)
{
    // Declared before the windows so that it is destroyed after them: the directory whose path
    // they were given lasts as long as they do.
    QTemporaryDir dir;
    const ClockWindows w = CreateClockWindows(dir.path());
    // The pointers are borrowed from w, which keeps the forms alive for the whole loop.
    const std::vector<std::pair<QString, QWidget*>> forms = {
        {"app/TForm1.ui", w.form1.get()},          {"alarms/TForm2.ui", &w.dialogs->form2()},
        {"alarms/TForm3.ui", &w.dialogs->form3()}, {"options/TForm4.ui", &w.dialogs->form4()},
        {"alarms/TForm5.ui", &w.dialogs->form5()}, {"options/TForm6.ui", &w.dialogs->form6()},
        {"ranges/TForm7.ui", &w.dialogs->form7()}, {"ranges/TForm8.ui", &w.dialogs->form8()},
    };
    for (const auto& [file, form] : forms) {
        const FormGeometry geometry(file);
        // A form file that yields no controls would otherwise pass, since the loop below would
        // have nothing to compare.
        EXPECT_FALSE(geometry.controls().isEmpty()) << file.toStdString();
        for (const QString& name : geometry.controls()) {
            const QWidget* control = form->findChild<QWidget*>(name);
            // Fatal, because the next check dereferences the control; the first one missing ends
            // the test for the remaining forms too.
            ASSERT_NE(control, nullptr) << file.toStdString() << " " << name.toStdString();
            // mapTo turns the control's own origin into the form's coordinates, so a control
            // nested in group boxes is compared by its summed offsets, not by its position in its
            // parent.
            EXPECT_EQ(QRect(control->mapTo(form, QPoint()), control->size()), geometry.rect(name))
                << file.toStdString() << " " << name.toStdString();
        }
    }
}

TEST(FormGeometry, NestedControlsAddTheirContainersPositions)
{
    // The sums below come to (356, 236) for the radio item.
    const FormGeometry options("options/TForm4.ui");
    // GroupBox4 (176, 8) > GroupBox7 (8, 176) > RadioGroup3 (120, 10) > item (52, 42).
    EXPECT_EQ(options.rect("RadioGroup3Item3"), QRect(176 + 8 + 120 + 52, 8 + 176 + 10 + 42, 51, 18));
    EXPECT_EQ(options.centre("BitBtn1"), QPoint(328 + 46, 292 + 16));
    EXPECT_EQ(options.upperHalf("SpinEdit1"), QPoint(12 + 88 + 24, 8 + 15 + 6));
    // Passes only if the lookup reports exactly one non-fatal failure containing this text, so a
    // mistyped name fails the test that uses it.
    EXPECT_NONFATAL_FAILURE(options.rect("NoSuchControl"), "places no control named NoSuchControl");
}

} // namespace
} // namespace vexlo
