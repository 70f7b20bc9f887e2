// SPDX-License-Identifier: MIT

#include "platform/desktop/CompositorWatch.h"

#include "platform/desktop/WindowSystem.h"
#include "platform/desktop/X11Connection.h"
#include "platform/desktop/XcbReply.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace vexlo {

namespace {

// Finds out whether a compositing manager runs on the X screen and turns that into a way of
// shaping windows. A manager shows itself by owning a selection numbered after the screen, so
// one-off queries and the watcher both build that name from DISPLAY. The watcher subscribes to
// owner changes through XFixes, reports the current state once, then filters native events and
// passes each change to its callback through the event loop. Queries wait for the server's reply,
// and a missing connection or reply counts as no compositor.
xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name)
{
    // The 0 lets the server create a name it does not know yet, so the selection can be watched
    // before any compositor has started.
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The selection a compositing manager of the program's X screen owns.
xcb_atom_t compositorSelection(xcb_connection_t* connection)
{
    // With DISPLAY ":0.1" this asks for "_NET_WM_CM_S1".
    return internAtom(connection, "_NET_WM_CM_S" + QByteArray::number(ScreenNumberOfDisplay(qgetenv("DISPLAY"))));
}

bool x11CompositorRuns()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    const xcb_atom_t selection = compositorSelection(connection);
    if (selection == XCB_ATOM_NONE)
        return false;
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

} // namespace

void RefuseCompositorShadow(quintptr window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return;
    // The property compositing managers have read for this since the first of them.
    const xcb_atom_t shadow = internAtom(connection, QByteArrayLiteral("_COMPTON_SHADOW"));
    if (shadow == XCB_ATOM_NONE)
        return;
    // Format 32 makes the server read 32-bit units, so the value must be exactly this wide.
    const uint32_t none = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), shadow, XCB_ATOM_CARDINAL,
                        32, 1, &none);
    // No reply is awaited here, so without the flush the request could sit in the output buffer.
    xcb_flush(connection);
}

int ScreenNumberOfDisplay(const QByteArray& display)
{
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return 0;
    // Searching from the colon skips dots in the host name: "a.b:1.2" gives 2, while "a.b:1" gives
    // 0.
    const qsizetype dot = display.indexOf('.', colon);
    if (dot < 0)
        return 0;
    bool ok = false;
    const int screen = display.mid(dot + 1).toInt(&ok);
    return ok && screen >= 0 ? screen : 0;
}

WindowShaping CurrentWindowShaping()
{
    if (NativeWayland())
        return WindowShaping::AlphaPaintedFade;
    if (RunsOnX11() && x11CompositorRuns())
        return WindowShaping::Alpha;
    return WindowShaping::Region;
}

// The callback first runs inside this constructor, so whatever it uses must be ready beforehand.
CompositorWatch::CompositorWatch(std::function<void(WindowShaping)> changed, QObject* parent)
    : QObject(parent),
      changed_(std::move(changed))
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return;
    // The version is agreed before any other XFixes request.
    const XcbReply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 1, 0), nullptr));

    const int screen = ScreenNumberOfDisplay(qgetenv("DISPLAY"));
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Stops early when DISPLAY names more screens than the server has; rem is then 0 and nothing
    // is watched.
    for (int i = 0; i < screen && roots.rem; ++i)
        xcb_screen_next(&roots);
    if (!roots.rem)
        return;
    selection_ = compositorSelection(connection);
    if (selection_ == XCB_ATOM_NONE)
        return;
    // The server assigns extension event numbers at run time, so the code is an offset from the
    // extension's base.
    selectionNotify_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    // The last two masks cover a manager that ends without giving up the selection.
    xcb_xfixes_select_selection_input(connection, roots.data->root, selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                                          | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A compositor that came or went before the server was asked to tell.
    changed_(CurrentWindowShaping());
}

CompositorWatch::~CompositorWatch()
{
    // The application object may already be gone when the watcher is destroyed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (selectionNotify_ < 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is masked off before comparing.
    if ((event->response_type & 0x7f) != selectionNotify_)
        return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_)
        return false;
    const WindowShaping now = notify->owner != XCB_NONE ? WindowShaping::Alpha : WindowShaping::Region;
    // Reshaping the window is left until the event has been handled.
    QMetaObject::invokeMethod(
        this, [this, now] { changed_(now); }, Qt::QueuedConnection);
    // Returning false lets Qt and other filters still handle the event.
    return false;
}

} // namespace vexlo
