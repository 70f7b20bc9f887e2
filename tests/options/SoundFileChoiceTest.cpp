// SPDX-License-Identifier: MIT

#include "platform/picture/PictureLoader.h"
#include "options/SoundFileDialog.h"
#include "platform/widgets/MessageBoxes.h"
#include "support/HostileFiles.h"

#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// Checks that the sound file chooser answers a path holding a line break with one message and
// stays open, and that a plain choice made afterwards still closes it as accepted.
TEST(SoundFileChoice, APathHoldingALineBreakIsRefusedAndTheChooserStaysOpen)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("cloche\nSIZE=360.wav"));
    const QString plain = dir.filePath(QStringLiteral("cloche.wav"));
    // Both files exist, so a missing file cannot be the reason for the refusal.
    ASSERT_TRUE(testing::writeFile(broken, "RIFF"));
    ASSERT_TRUE(testing::writeFile(plain, "RIFF"));
    QStringList shown;
    // The hooks stand in for real message boxes, which would wait for a click.
    const MessageBoxHooksScope boxes(
        {[&](const QString& text) { shown << text; }, [](const QString&, const QString&) { return false; }});

    const std::unique_ptr<QFileDialog> dialog = MakeSoundFileDialog(dir.path());
    dialog->show();
    dialog->selectFile(broken);
    ASSERT_EQ(dialog->selectedFiles(), QStringList{broken});
    // accept is protected in QFileDialog but public in QDialog; being virtual, it still runs the
    // chooser's own version.
    static_cast<QDialog*>(dialog.get())->accept(); // what the "Open" button does
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(shown, QStringList{LineBreakRefusal(broken)});

    dialog->selectFile(plain);
    static_cast<QDialog*>(dialog.get())->accept(); // what the "Open" button does
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selectedFiles(), QStringList{plain});
    EXPECT_EQ(shown.size(), 1);
}

} // namespace
} // namespace vexlo
