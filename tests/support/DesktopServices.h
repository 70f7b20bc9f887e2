#pragma once

// Desktop services a journey starts in its own X server and stops at its end:
// a compositing manager and a panel that reserves a strip of the screen.

#include "platform/Compositor.h"
#include "support/RealClock.h"

#include <QProcess>
#include <QStringList>

namespace vexlo::testing {

// A program running beside the test until the object goes.
class BackgroundProgram {
public:
    bool start(const QString& program, const QStringList& arguments)
    {
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start();
        return process_.waitForStarted(20000);
    }
    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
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
        if (!xclock_.start(QStringLiteral("xclock"),
                           {"-name", "vexlotestpanel", "-geometry", QStringLiteral("1920x%1+0+%2").arg(height).arg(1080 - height)}))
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

} // namespace vexlo::testing
