// SPDX-License-Identifier: MIT

#include "platform/desktop/WindowSystem.h"

#include <QGuiApplication>

namespace vexlo {

bool RunsOnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool NativeWayland()
{
    // Qt names its Wayland platforms "wayland", "wayland-egl" and the like.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace vexlo
