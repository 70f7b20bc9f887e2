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

bool OnXWayland()
{
    // A Wayland session names its compositor to the programs it starts,
    // those it lets run through XWayland as well.
    return RunsOnX11() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace vexlo
