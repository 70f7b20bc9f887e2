// SPDX-License-Identifier: MIT

#include "app/SaveSettingsPrompt.h"

#include "state/ClockSettings.h"
#include "state/ClockState.h"

#include <QDir>
#include <QFileInfo>

namespace vexlo {

ClockSettingsRecord SettingsToSave(const ClockState& state)
{
    ClockSettingsRecord settings = state.ClockSettings;
    // Only the copy is filled in; the running clock keeps its empty BITMAP.
    if (settings.BITMAP.isEmpty())
        settings.BITMAP = state.UnshownPicturePath;
    return settings;
}

void ForgetUnshownPicture(ClockState& state)
{
    // The path survives only while the face is not Gradient and BITMAP is still empty.
    if (state.ClockSettings.FOND == FaceKind::Gradient || !state.ClockSettings.BITMAP.isEmpty())
        state.UnshownPicturePath.clear();
}

void AskToSaveSettings(ClockState& state, const ConfirmQuestion& confirm)
{
    // The count becomes the answer: 3 changes turn into 1 on yes and 0 on no. It stays 1 after the
    // save, so another call would ask again.
    if (state.SettingsChangeCount > 0)
        state.SettingsChangeCount =
            confirm(QStringLiteral("Enregistrer vos paramètres ?"), QStringLiteral("Confirmation")) ? 1 : 0;
    if (state.SettingsChangeCount == 1) {
        // The user's settings folder is made on the first save, never before.
        QDir().mkpath(QFileInfo(state.SettingsPath).absolutePath());
        SaveClockSettings(SettingsToSave(state), state.SettingsPath);
    }
}

} // namespace vexlo
