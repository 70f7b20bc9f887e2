/*
 * Picks a pair of settings file paths from two candidates, one beside the program and one in the
 * user's configuration folder. SettingsLocationFor builds both, tests whether the first can be
 * written, and leaves the choice to ChooseSettingsLocation. The disk is only looked at here: no
 * file or folder is made.
 */
#include "app/SettingsLocation.h"

#include "app/ClockSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace vexlo {

QString UserSettingsFolder(const QString& xdgConfigHome, const QString& homeFolder)
{
    // An empty or relative value is ignored: "conf" with the home folder /home/u gives
    // /home/u/.config/vexlo.
    const QString base = !xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome)
                             ? xdgConfigHome
                             : homeFolder + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/vexlo"));
}

QString UserSettingsFolder()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return UserSettingsFolder(environment.value(QStringLiteral("XDG_CONFIG_HOME")), QDir::homePath());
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

SettingsLocation ChooseSettingsLocation(const QString& besideProgram, bool besideWritable,
                                        const QString& userFile)
{
    if (besideWritable)
        return {besideProgram, besideProgram};
    // Until the user's file exists, the first path stays beside the program while the second
    // already names the user's.
    return {QFileInfo::exists(userFile) ? userFile : besideProgram, userFile};
}

SettingsLocation SettingsLocationFor(const QString& programDirectory, const QString& userFolder)
{
    const QString beside = SettingsFilePath(programDirectory);
    return ChooseSettingsLocation(beside, CanWriteSettingsFile(beside), SettingsFilePath(userFolder));
}

} // namespace vexlo
