// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QString>

namespace vexlo {

// The name of the program's icon in the desktop's icon theme, which is also
// the desktop file name and the Wayland application id.
QString ProgramIconName();

// The program's dial: the icon the desktop's theme holds under that name,
// so a theme may draw its own, else the picture built into the program
// (installed or not).
QIcon ProgramIcon();

} // namespace vexlo
