// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace vexlo {

// The folder a file browser opens in: that of the file in use when the
// folder still exists, else the preferred folder when it exists, else home.
QString BrowsingFolder(const QString& fileInUse, const QString& preferredFolder, const QString& homeFolder);

} // namespace vexlo
