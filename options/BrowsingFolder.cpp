// SPDX-License-Identifier: MIT

#include "options/BrowsingFolder.h"

#include <QDir>
#include <QFileInfo>

namespace vexlo {

QString BrowsingFolder(const QString& fileInUse, const QString& preferredFolder, const QString& homeFolder)
{
    if (!fileInUse.isEmpty()) {
        const QFileInfo file(fileInUse);
        // A relative path is passed over, as it would depend on the process's current directory.
        // The file itself may be gone: /music/a.wav still gives /music.
        if (file.isAbsolute() && file.absoluteDir().exists())
            return file.absolutePath();
    }
    if (!preferredFolder.isEmpty() && QDir(preferredFolder).exists())
        return preferredFolder;
    return homeFolder;
}

} // namespace vexlo
