// SPDX-License-Identifier: MIT

#pragma once

// sway, a wlroots desktop, nested in the test's X server as a 1024x768
// window whose pointer reaches its clients, with XWayland for X clients: a
// Wayland session of the test's own. sway refuses to run as root, so it runs
// in a user namespace of its own as an ordinary user. The user is mapped
// there: an X server whose own uid is unmapped cannot start xkbcomp (it sets
// its uid again before running it, which fails), and its XWayland then ends
// at once for want of a keymap.

#include "support/NestedSessionRuntime.h"
#include "support/Polling.h"
#include "support/StopProcess.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vexlo::testing {

class Sway {
public:
    static bool installed() { return !QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty(); }

    // Answers once sway runs its first command, which tells the Wayland and
    // X displays it serves. At a scale above 1 its output is that many times
    // fewer points across, each drawn with as many pixels.
    bool start(int scale = 1)
    {
        if (!runtime_.valid())
            return false;
        const QString config = runtime_.filePath(QStringLiteral("config"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // A plain backdrop the journeys compare against, XWayland started at
        // once rather than for the first X client.
        file.write(QStringLiteral("output * resolution 1024x768 position 0,0 scale %2 bg #406080 solid_color\n"
                                  "xwayland force\n"
                                  "exec %1\n")
                       .arg(runtime_.tellDisplaysCommand())
                       .arg(scale)
                       .toUtf8());
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        env.insert(QStringLiteral("WLR_X11_OUTPUTS"), QStringLiteral("1"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        sway_.setProcessEnvironment(env);
        sway_.setProcessChannelMode(QProcess::MergedChannels);
        sway_.setStandardOutputFile(runtime_.filePath(QStringLiteral("sway.log")));
        sway_.start(QStringLiteral("unshare"),
                    {"--user", "--map-user=1000", "--map-group=1000", "sway", "--config", config});
        return sway_.waitForStarted(20000) && waitUntil([&] { return !xDisplay().isEmpty(); }, 30000);
    }

    QString runtimeFolder() const { return runtime_.path(); }
    QString socket() const { return runtime_.waylandDisplay(); }
    QString xDisplay() const { return runtime_.xDisplay(); }
    bool running() const { return sway_.state() == QProcess::Running; }
    // sway says so when its XWayland ended before serving anyone.
    bool xWaylandFailed() const
    {
        QFile log(runtime_.filePath(QStringLiteral("sway.log")));
        return log.open(QIODevice::ReadOnly) && log.readAll().contains("Xwayland startup failed");
    }
    ~Sway() { stopProcess(sway_); }

private:
    NestedSessionRuntime runtime_;
    QProcess sway_;
};

} // namespace vexlo::testing
