// SPDX-License-Identifier: MIT

#pragma once

#include <QProcess>

namespace vexlo::testing {

// Ends a server or helper a test started: asked to stop first, killed when it
// has not within five seconds. Nothing to do for one that is not running.
inline void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace vexlo::testing
