// SPDX-License-Identifier: MIT

#pragma once

// A window manager in the test's X server, for journeys that need one: only a
// window manager really minimises a window (unmaps it) and gives it back.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/RealClock.h"
#include "support/StopProcess.h"

namespace vexlo::testing {

class WindowManager {
public:
    // Starts openbox and answers once it manages the screen.
    bool start()
    {
        const QString ready = dir_.filePath(QStringLiteral("ready"));
        inGroupOfItsOwn(wm_);
        wm_.setProgram(QStringLiteral("openbox"));
        wm_.setArguments({QStringLiteral("--startup"), QStringLiteral("touch '%1'").arg(ready)});
        wm_.setProcessChannelMode(QProcess::MergedChannels);
        wm_.start();
        return wm_.waitForStarted(20000) && waitUntil([&] { return QFile::exists(ready); }, 30000, 100);
    }

    ~WindowManager() { stopProcess(wm_); }

private:
    QTemporaryDir dir_;
    QProcess wm_;
};

} // namespace vexlo::testing
