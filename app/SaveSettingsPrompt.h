// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

namespace vexlo {

struct ClockState;
struct ClockSettingsRecord;

// The settings as a save writes them: the clock's, with the picture that
// could not be shown at start still named while no other was chosen.
ClockSettingsRecord SettingsToSave(const ClockState& state);

// To be called when the user has applied a choice of face: a picture that
// could not be shown at start is no longer kept once another face or picture
// is chosen.
void ForgetUnshownPicture(ClockState& state);

// Asks a yes/no question; true means yes.
using ConfirmQuestion = std::function<bool(const QString& question, const QString& title)>;

// The question asked on closing: when changes were counted, asks whether to
// save and writes the settings file on yes. Throws IniRefusal or
// IniWriteError when the file cannot be written.
void AskToSaveSettings(ClockState& state, const ConfirmQuestion& confirm);

} // namespace vexlo
