// SPDX-License-Identifier: MIT

#pragma once

// GNOME's compositor, mutter, nested in the test's X server as a 1024x768
// window whose pointer reaches its clients, with XWayland for X clients: a
// Wayland session of the test's own. It runs on a session bus of its own and
// keeps its settings in memory, so nothing of the machine's desktop is read
// or written. Its XWayland admits only clients holding the cookie it writes
// into the runtime folder.
//
// Nested, mutter refuses to manage an X client's window whose id equals the
// id of its own window in the test's X server: it takes the window for its
// own, and the window stays unmapped for good. Ids are made of the client's
// slot in its server, the lowest free one, and of a count the client keeps;
// the test holds the first slot of its server, so mutter's window there is
// 0x400005, and the clock, XWayland's first client after mutter, names its
// own window 0x400005 as well. The session therefore keeps that slot of
// XWayland taken by a connection of its own while it runs, and no client of
// XWayland is given ids of that slot.

#include "support/NestedSessionRuntime.h"
#include "support/Polling.h"
#include "support/StopProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace vexlo::testing {

class Mutter {
public:
    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("mutter")).isEmpty(); }

    // Answers once mutter serves its Wayland socket and its XWayland answers
    // a client holding the cookie, with mutter's slot of XWayland taken.
    bool start()
    {
        if (!runtime_.valid())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("HOME"), runtime_.path());
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        // The nested window's size.
        env.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"), QStringLiteral("1024x768"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        mutter_.setProcessEnvironment(env);
        // Its bus and its XWayland go with it.
        inGroupOfItsOwn(mutter_);
        mutter_.setProcessChannelMode(QProcess::MergedChannels);
        mutter_.setStandardOutputFile(runtime_.filePath(QStringLiteral("mutter.log")));
        mutter_.start(QStringLiteral("dbus-run-session"),
                      {"--", "mutter", "--nested", "--wayland", "--wayland-display=" + socket()});
        if (!mutter_.waitForStarted(20000)
            || !waitUntil(
                [&] {
                    return !xDisplay().isEmpty() && !xAuthority().isEmpty()
                           && QFile::exists(runtime_.filePath(socket()));
                },
                30000))
            return false;
        return waitUntil([&] { return takeMuttersSlot(); }, 20000, 200);
    }

    QString runtimeFolder() const { return runtime_.path(); }
    static QString socket() { return QStringLiteral("wayland-vexlo-mutter"); }
    // The X display XWayland serves, once mutter has said so.
    QString xDisplay() const
    {
        const QString said = QStringLiteral("Using public X11 display ");
        const QString text = log();
        const qsizetype at = text.indexOf(said);
        return at < 0 ? QString() : text.mid(at + said.size()).section(QLatin1Char(','), 0, 0).trimmed();
    }
    // The file holding the cookie XWayland asks its clients for.
    QString xAuthority() const
    {
        const QStringList cookies =
            QDir(runtime_.path()).entryList({QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Files | QDir::Hidden);
        return cookies.isEmpty() ? QString() : runtime_.filePath(cookies.first());
    }
    // What a client of this session is given.
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket());
        env.insert(QStringLiteral("DISPLAY"), xDisplay());
        env.insert(QStringLiteral("XAUTHORITY"), xAuthority());
        return env;
    }
    bool running() const { return mutter_.state() == QProcess::Running; }
    ~Mutter()
    {
        slotHolder_.reset();
        stopProcess(mutter_);
    }

private:
    struct Disconnect {
        void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
    };
    using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

    QString log() const
    {
        QFile file(runtime_.filePath(QStringLiteral("mutter.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The first id of the slot mutter's window holds in the test's X server
    // (DISPLAY), or 0 while it has none.
    static uint32_t muttersSlotInTestsServer()
    {
        const Connection outer(xcb_connect(nullptr, nullptr));
        if (xcb_connection_has_error(outer.get()))
            return 0;
        const xcb_setup_t* setup = xcb_get_setup(outer.get());
        const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(outer.get(), xcb_query_tree(outer.get(), root), nullptr);
        if (!tree)
            return 0;
        xcb_intern_atom_reply_t* netName =
            xcb_intern_atom_reply(outer.get(), xcb_intern_atom(outer.get(), 0, 12, "_NET_WM_NAME"), nullptr);
        uint32_t slot = 0;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; netName && i < xcb_query_tree_children_length(tree) && slot == 0; ++i) {
            xcb_get_property_reply_t* name = xcb_get_property_reply(
                outer.get(),
                xcb_get_property(outer.get(), 0, children[i], netName->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                nullptr);
            if (name && xcb_get_property_value_length(name) == 6
                && std::memcmp(xcb_get_property_value(name), "mutter", 6) == 0)
                slot = children[i] & ~setup->resource_id_mask;
            std::free(name);
        }
        std::free(netName);
        std::free(tree);
        return slot;
    }

    // A connection to XWayland with the session's cookie, or none while it
    // does not answer.
    Connection connectToXWayland() const
    {
        const QByteArray display = xDisplay().toLocal8Bit();
        const QByteArray outerAuthority = qgetenv("XAUTHORITY");
        qputenv("XAUTHORITY", QFile::encodeName(xAuthority()));
        Connection c(xcb_connect(display.constData(), nullptr));
        if (outerAuthority.isNull())
            qunsetenv("XAUTHORITY");
        else
            qputenv("XAUTHORITY", outerAuthority);
        if (xcb_connection_has_error(c.get()))
            return {};
        return c;
    }

    // Connects to XWayland until a connection is given mutter's slot, and
    // keeps that one. Each connection takes the lowest free slot; past
    // mutter's slot, someone holds it already (mutter itself, when the slot
    // numbers agree), and that is as good.
    bool takeMuttersSlot()
    {
        const uint32_t slot = muttersSlotInTestsServer();
        if (slot == 0)
            return false;
        std::vector<Connection> lower;
        for (int attempt = 0; attempt < 64; ++attempt) {
            Connection c = connectToXWayland();
            if (!c)
                return false;
            const uint32_t base = xcb_get_setup(c.get())->resource_id_base;
            if (base == slot) {
                slotHolder_ = std::move(c);
                return true;
            }
            if (base > slot)
                return true;
            lower.push_back(std::move(c));
        }
        return false;
    }

    NestedSessionRuntime runtime_;
    QProcess mutter_;
    Connection slotHolder_;
};

} // namespace vexlo::testing
