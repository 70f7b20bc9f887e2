// SPDX-License-Identifier: MIT

#pragma once

#include <QGuiApplication>

struct xcb_connection_t;

namespace vexlo {

// The program's connection to its X server; null on any other window system.
inline xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace vexlo
