// SPDX-License-Identifier: MIT

#pragma once

// Desktop services a journey starts in its own X server and stops at its end:
// a compositing manager and a panel that reserves a strip of the screen.

#include "platform/desktop/CompositorWatch.h"
#include "support/RealClock.h"
#include "support/StopProcess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QStringList>

namespace vexlo::testing {

// A program running beside the test until the object goes.
class BackgroundProgram {
public:
    bool start(const QString& program, const QStringList& arguments)
    {
        inGroupOfItsOwn(process_);
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start();
        return process_.waitForStarted(20000);
    }
    void stop() { stopProcess(process_); }
    bool running() const { return process_.state() == QProcess::Running; }
    ~BackgroundProgram() { stop(); }

private:
    QProcess process_;
};

// picom drawing shadows, answering once it owns the compositing selection.
class Compositor {
public:
    bool start()
    {
        return picom_.start(QStringLiteral("picom"), {"--config", "/dev/null", "--backend", "xrender", "--shadow"})
               && waitUntil([] { return CurrentWindowShaping() == WindowShaping::Alpha; }, 20000);
    }
    bool stop()
    {
        picom_.stop();
        return waitUntil([] { return CurrentWindowShaping() == WindowShaping::Region; }, 20000);
    }

private:
    BackgroundProgram picom_;
};

// A window along the bottom of the 1920x1080 screen that reserves its height
// as a panel does, through _NET_WM_STRUT.
class BottomPanel {
public:
    bool start(int height)
    {
        if (!xclock_.start(QStringLiteral("xclock"), {"-name", "vexlotestpanel", "-geometry",
                                                      QStringLiteral("1920x%1+0+%2").arg(height).arg(1080 - height)}))
            return false;
        window_ = xdotool({"search", "--sync", "--onlyvisible", "--classname", "vexlotestpanel"}).section('\n', 0, 0);
        if (window_.isEmpty())
            return false;
        QProcess::execute(QStringLiteral("xprop"), {"-id", window_, "-f", "_NET_WM_STRUT", "32c", "-set",
                                                    "_NET_WM_STRUT", QStringLiteral("0,0,0,%1").arg(height)});
        return true;
    }

private:
    BackgroundProgram xclock_;
    QString window_;
};

// A window of one colour over the whole screen, under the windows mapped
// after it (without a window manager, the last mapped lies on top): the
// desktop behind the clock, seen through a compositor whatever the root shows.
class Backdrop {
public:
    bool start(const QString& colour)
    {
        const QStringList plain{"-bg", colour, "-fg", colour, "-hd", colour, "-hl", colour, "-bd", colour};
        return xclock_.start(QStringLiteral("xclock"),
                             QStringList{"-name", "vexlotestbackdrop", "-geometry", "1920x1080+0+0"} + plain)
               && !xdotool({"search", "--sync", "--onlyvisible", "--classname", "vexlotestbackdrop"}).isEmpty();
    }

private:
    BackgroundProgram xclock_;
};

// weston on its headless back end, with XWayland for X clients: a Wayland
// session of the test's own. Its socket lies in a runtime folder of its own.
class Weston {
public:
    // Headless, or nested: a 1024x768 window in the test's X server, whose
    // pointer then reaches Wayland clients. Nested at a scale above 1, the
    // same window holds fewer points, each that many pixels across, and the
    // panel shows no clock (at scale 2 it reaches below the rows a journey
    // leaves out, and a minute changing there would look like a window).
    bool start(bool nested = false, int scale = 1)
    {
        if (!runtime_.isValid())
            return false;
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        log_ = runtime_.filePath(QStringLiteral("weston.log"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        if (!nested)
            env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        weston_.setProcessEnvironment(env);
        // Its XWayland goes with it.
        inGroupOfItsOwn(weston_);
        weston_.setProcessChannelMode(QProcess::MergedChannels);
        weston_.setStandardOutputFile(QProcess::nullDevice());
        QStringList arguments =
            nested ? QStringList{"--backend=x11-backend.so", "--use-pixman", "--width=" + QString::number(1024 / scale),
                                 "--height=" + QString::number(768 / scale)}
                   : QStringList{"--backend=headless-backend.so"};
        if (scale > 1) {
            const QString config = runtime_.filePath(QStringLiteral("weston.ini"));
            QFile file(config);
            if (!file.open(QIODevice::WriteOnly) || file.write("[shell]\nclock-format=none\n") < 0)
                return false;
            arguments << "--scale=" + QString::number(scale) << "--config=" + config;
        }
        weston_.start(QStringLiteral("weston"),
                      arguments + QStringList{"--socket=" + socket(), "--idle-time=0", "--xwayland", "--log=" + log_});
        return weston_.waitForStarted(20000)
               && waitUntil([&] { return !xDisplay().isEmpty() && QFile::exists(runtime_.filePath(socket())); }, 30000);
    }
    QString runtimeFolder() const { return runtime_.path(); }
    static QString socket() { return QStringLiteral("wayland-vexlo-test"); }
    // The X display XWayland serves, once weston has said so.
    QString xDisplay() const
    {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(f.readAll());
        const qsizetype at = text.indexOf(QStringLiteral("listening on display "));
        return at < 0 ? QString() : text.mid(at + 21).section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    bool running() const { return weston_.state() == QProcess::Running; }
    ~Weston() { stopProcess(weston_); }

private:
    QTemporaryDir runtime_;
    QString log_;
    QProcess weston_;
};

} // namespace vexlo::testing
