// SPDX-License-Identifier: MIT

#include "platform/WindowSystem.h"

#include <QGuiApplication>

namespace vexlo {

bool NativeWayland()
{
    // Qt names its Wayland platforms "wayland", "wayland-egl" and the like.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace vexlo
