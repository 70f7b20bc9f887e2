// SPDX-License-Identifier: MIT

#pragma once

#include <QThread>

#include <functional>

namespace vexlo::testing {

// Polls until the condition holds or the time runs out; answers the condition.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000, int stepMs = 100)
{
    for (int waited = 0;; waited += stepMs) {
        if (condition())
            return true;
        if (waited >= timeoutMs)
            return false;
        QThread::msleep(static_cast<unsigned long>(stepMs));
    }
}

} // namespace vexlo::testing
