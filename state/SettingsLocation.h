// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace vexlo {

// Where the settings file is read at start and where it is written at close.
// They differ only for a program the user cannot write beside: the user's own
// file is written, and read once it exists.
struct SettingsLocation {
    QString readPath;
    QString writePath;
};

// "<XDG_CONFIG_HOME>/vexlo", or "<home>/.config/vexlo" when XDG_CONFIG_HOME is
// unset, empty or relative (relative values are ignored, as the XDG rules ask).
// Empty when neither gives an absolute folder (HOME unset): there is then no
// user's folder.
QString UserSettingsFolder(const QString& xdgConfigHome, const QString& homeFolder);

// The same, from this process's environment.
QString UserSettingsFolder();

// True when a save could write settingsPath: its folder can be written and the
// file, if it exists, too.
bool CanWriteSettingsFile(const QString& settingsPath);

// besideProgram when it can be written; otherwise the user's file is written,
// and read if it exists, else the one beside the program (an administrator's).
SettingsLocation ChooseSettingsLocation(const QString& besideProgram, bool besideWritable, const QString& userFile);

// The location for a program in programDirectory, deciding from the disk;
// with no user's folder (empty), the file beside the program.
SettingsLocation SettingsLocationFor(const QString& programDirectory, const QString& userFolder);

} // namespace vexlo
