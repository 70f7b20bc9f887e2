#pragma once

#include <QString>

#include <functional>

namespace vexlo {

struct ClockState;

// Asks a yes/no question; true means yes.
using ConfirmQuestion = std::function<bool(const QString& question, const QString& title)>;

// The question asked on closing: when changes were counted, asks whether to
// save and writes the settings file on yes. Throws IniRefusal or
// IniWriteError when the file cannot be written.
void AskToSaveSettings(ClockState& state, const ConfirmQuestion& confirm);

} // namespace vexlo
