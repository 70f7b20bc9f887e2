// SPDX-License-Identifier: MIT

#include "app/QtTranslations.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Installs the French texts on the running application, then builds a colour dialog and checks its
// Cancel button.
TEST(QtTranslations, QtsOwnDialogsSpeakFrench)
{
    ASSERT_TRUE(InstallFrenchQtTexts(*qApp));
    QColorDialog chooser;
    // A native dialog would have no Qt button box to find.
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    const auto* buttons = chooser.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // The shortcut marker is dropped, so "&Annuler" would match too.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annuler"));
}

} // namespace
} // namespace vexlo
