#include "app/SaveSettingsPrompt.h"

#include "app/ClockSettings.h"
#include "state/ClockState.h"

namespace vexlo {

void AskToSaveSettings(ClockState& state, const ConfirmQuestion& confirm)
{
    if (state.SettingsChangeCount > 0)
        state.SettingsChangeCount =
            confirm(QStringLiteral("Enregistrer vos paramètres ?"), QStringLiteral("Confirmation")) ? 1 : 0;
    if (state.SettingsChangeCount == 1)
        SaveClockSettings(state.ClockSettings, state.SettingsPath);
}

} // namespace vexlo
