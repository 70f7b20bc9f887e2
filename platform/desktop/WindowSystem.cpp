// SPDX-License-Identifier: MIT

#include "platform/desktop/WindowSystem.h"

#include <QGuiApplication>

namespace vexlo {

bool RunsOnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace vexlo
