// SPDX-License-Identifier: MIT

#include "options/SoundFileDialog.h"

#include "platform/picture/PictureLoader.h"
#include "platform/widgets/MessageBoxes.h"

#include <QFileDialog>

namespace vexlo {

namespace {

// The settings file could not keep a path holding a line break: such a
// choice is refused and the chooser stays open for another.
class SoundFileChooser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty()) {
            if (const QString refusal = LineBreakRefusal(chosen.constFirst()); !refusal.isEmpty()) {
                ShowMessage(refusal, this);
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

std::unique_ptr<QFileDialog> MakeSoundFileDialog(const QString& startFolder, QWidget* parent)
{
    auto dialog =
        std::make_unique<SoundFileChooser>(parent, QString(), startFolder, QStringLiteral("Fichier son .WAV (*.WAV)"));
    // Qt's own dialog matches the mask in any letter case, which a native one
    // may not.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QStringLiteral("WAV"));
    return dialog;
}

} // namespace vexlo
