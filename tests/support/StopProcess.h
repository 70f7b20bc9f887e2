// SPDX-License-Identifier: MIT

#pragma once

#include <QProcess>
#include <QVariant>

#include <signal.h>
#include <unistd.h>

namespace vexlo::testing {

// Starts the process, when it starts, in a process group of its own, whose id
// is its own: stopProcess then ends whatever it started as well (weston's
// XWayland, the bus launcher's bus), even when it is gone first itself.
inline void inGroupOfItsOwn(QProcess& process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    QObject::connect(&process, &QProcess::started, &process,
                     [&process] { process.setProperty("vexloGroup", process.processId()); });
}

// Ends a server or helper a test started: asked to stop first, killed when it
// has not within five seconds. For one started in a group of its own, the
// whole group is asked, and whatever of it is left is killed at the end.
inline void stopProcess(QProcess& process)
{
    const auto group = static_cast<pid_t>(process.property("vexloGroup").toLongLong());
    if (process.state() != QProcess::NotRunning) {
        if (group > 0)
            ::kill(-group, SIGTERM);
        else
            process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    if (group > 0) {
        ::kill(-group, SIGKILL);
        process.setProperty("vexloGroup", QVariant());
    }
}

} // namespace vexlo::testing
