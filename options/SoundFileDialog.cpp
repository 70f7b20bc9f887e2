#include "options/SoundFileDialog.h"

#include <QFileDialog>

namespace vexlo {

std::unique_ptr<QFileDialog> MakeSoundFileDialog(const QString& startFolder, QWidget* parent)
{
    auto dialog =
        std::make_unique<QFileDialog>(parent, QString(), startFolder, QStringLiteral("Fichier son .WAV (*.WAV)"));
    // Qt's own dialog matches the mask in any letter case, which a native one
    // may not.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(QStringLiteral("WAV"));
    return dialog;
}

} // namespace vexlo
