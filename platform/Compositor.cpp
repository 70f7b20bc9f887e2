// SPDX-License-Identifier: MIT

#include "platform/Compositor.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vexlo {

namespace {

bool x11CompositorRuns()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // The selection's atom, once some compositor has made it, stays for the
    // life of the X server: asked for once, not at every look.
    static xcb_atom_t selection = XCB_ATOM_NONE;
    if (selection == XCB_ATOM_NONE) {
        const QByteArray name =
            "_NET_WM_CM_S" + QByteArray::number(ScreenNumberOfDisplay(qgetenv("DISPLAY")));
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
        if (!atom)
            return false;
        selection = atom->atom;
        std::free(atom);
    }
    if (selection == XCB_ATOM_NONE) // never interned: nobody ever owned it
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return owned;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

void RefuseCompositorShadow(quintptr window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window)
        return;
    // The property compositing managers have read for this since the first of them.
    const xcb_atom_t shadow = internAtom(connection, QByteArrayLiteral("_COMPTON_SHADOW"));
    if (shadow == XCB_ATOM_NONE)
        return;
    const uint32_t none = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), shadow,
                        XCB_ATOM_CARDINAL, 32, 1, &none);
    xcb_flush(connection);
}

int ScreenNumberOfDisplay(const QByteArray& display)
{
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return 0;
    const qsizetype dot = display.indexOf('.', colon);
    if (dot < 0)
        return 0;
    bool ok = false;
    const int screen = display.mid(dot + 1).toInt(&ok);
    return ok && screen >= 0 ? screen : 0;
}

WindowShaping CurrentWindowShaping()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return WindowShaping::AlphaPaintedFade;
    if (platform == QLatin1String("xcb") && x11CompositorRuns())
        return WindowShaping::Alpha;
    return WindowShaping::Region;
}

CompositorWatch::CompositorWatch(std::function<void(WindowShaping)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)), last_(CurrentWindowShaping())
{
}

void CompositorWatch::look()
{
    // A compositing manager announces itself only through the selection. A
    // look is a round trip to the X server, which wakes the program a second
    // time: one look every few seconds follows a compositor soon enough.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (++ticks_ < TicksPerLook)
        return;
    ticks_ = 0;
    const WindowShaping now = CurrentWindowShaping();
    if (now == last_)
        return;
    last_ = now;
    changed_(now);
}

} // namespace vexlo
