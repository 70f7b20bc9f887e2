// SPDX-License-Identifier: MIT

#include "app/ProgramIcon.h"

namespace vexlo {

QString ProgramIconName()
{
    // ProgramIcon's built-in fallback path spells this name out again, so a rename here does not
    // reach it.
    return QStringLiteral("org.vexlo.Vexlo");
}

QIcon ProgramIcon()
{
    return QIcon::fromTheme(ProgramIconName(), QIcon(QStringLiteral(":/vexlo/org.vexlo.Vexlo.svg")));
}

} // namespace vexlo
