// SPDX-License-Identifier: MIT

#pragma once

// KDE's compositor, kwin_wayland, nested in the test's X server as a 1024x768
// window whose pointer reaches its clients, with XWayland for X clients: a
// Wayland session of the test's own, on a session bus of its own, with its
// settings and caches in its runtime folder.
//
// It runs in a user namespace as an ordinary user: the program file carries
// a capability (to raise its own limits) that a container's bounding set may
// lack, and the kernel then refuses to run it at all, while inside a user
// namespace of the test's own that capability is left aside. The user is
// mapped there, as for sway, so that XWayland may run xkbcomp.

#include "support/NestedSessionRuntime.h"
#include "support/Polling.h"
#include "support/StopProcess.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vexlo::testing {

class KWin {
public:
    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("kwin_wayland")).isEmpty(); }

    // Answers once KWin runs the command it is given to start, which tells
    // the Wayland and X displays it serves. At a scale above 1 its output is
    // that many times denser: the same 1024x768 pixels, fewer points.
    bool start(int scale = 1)
    {
        if (!runtime_.valid())
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString outerDisplay = env.value(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("HOME"), runtime_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), runtime_.filePath(QStringLiteral("cache")));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        kwin_.setProcessEnvironment(env);
        // Its bus and its XWayland go with it.
        inGroupOfItsOwn(kwin_);
        kwin_.setProcessChannelMode(QProcess::MergedChannels);
        kwin_.setStandardOutputFile(runtime_.filePath(QStringLiteral("kwin.log")));
        kwin_.start(QStringLiteral("unshare"),
                    {"--user", "--map-user=1000", "--map-group=1000", "dbus-run-session", "--", "kwin_wayland",
                     "--x11-display", outerDisplay, "--width", QString::number(1024 / scale), "--height",
                     QString::number(768 / scale), "--scale", QString::number(scale), "--socket", socket(),
                     "--xwayland", runtime_.tellDisplaysCommand()});
        return kwin_.waitForStarted(20000) && waitUntil([&] { return !xDisplay().isEmpty(); }, 30000);
    }

    QString runtimeFolder() const { return runtime_.path(); }
    static QString socket() { return QStringLiteral("wayland-vexlo-kwin"); }
    QString xDisplay() const { return runtime_.xDisplay(); }
    // What a client of this session is given.
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket());
        env.insert(QStringLiteral("DISPLAY"), xDisplay());
        return env;
    }
    bool running() const { return kwin_.state() == QProcess::Running; }
    ~KWin() { stopProcess(kwin_); }

private:
    NestedSessionRuntime runtime_;
    QProcess kwin_;
};

} // namespace vexlo::testing
