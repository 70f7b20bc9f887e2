// SPDX-License-Identifier: MIT

#include "state/SettingsLocation.h"

#include "state/ClockSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace vexlo {

QString UserSettingsFolder(const QString& xdgConfigHome, const QString& homeFolder)
{
    QString base;
    if (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome))
        base = xdgConfigHome;
    else if (!homeFolder.isEmpty() && QDir::isAbsolutePath(homeFolder))
        base = homeFolder + QStringLiteral("/.config");
    else
        return {}; // no home to put it in: not "/.config", nor any other guess
    return QDir::cleanPath(base + QStringLiteral("/vexlo"));
}

QString UserSettingsFolder()
{
    // HOME itself, not QDir::homePath(), which answers "/" when it is unset.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return UserSettingsFolder(environment.value(QStringLiteral("XDG_CONFIG_HOME")),
                              environment.value(QStringLiteral("HOME")));
}

bool CanWriteSettingsFile(const QString& settingsPath)
{
    const QFileInfo file(settingsPath);
    // The file is replaced through a new file beside it, so the folder must
    // take new files even when the file itself is writable.
    if (!QFileInfo(file.absolutePath()).isWritable())
        return false;
    return !file.exists() || file.isWritable();
}

SettingsLocation ChooseSettingsLocation(const QString& besideProgram, bool besideWritable, const QString& userFile)
{
    if (besideWritable)
        return {besideProgram, besideProgram};
    return {QFileInfo::exists(userFile) ? userFile : besideProgram, userFile};
}

SettingsLocation SettingsLocationFor(const QString& programDirectory, const QString& userFolder)
{
    const QString beside = SettingsFilePath(programDirectory);
    // Without a folder of the user's the file beside the program is the only
    // one: a save there fails with its message when it cannot be written.
    if (userFolder.isEmpty())
        return {beside, beside};
    return ChooseSettingsLocation(beside, CanWriteSettingsFile(beside), SettingsFilePath(userFolder));
}

} // namespace vexlo
