// SPDX-License-Identifier: MIT

#pragma once

#include "state/TimeRangeTable.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <ostream>

namespace vexlo {

inline std::ostream& operator<<(std::ostream& os, const TimeRange& r)
{
    return os << r.StartHour << ":" << r.StartMinute << " - " << r.EndHour << ":" << r.EndMinute << " colour "
              << std::hex << r.RangeColour << std::dec;
}

namespace testing {

// Runs whileOpen inside the modal loop of the dialog that start() opens, the
// way the clock's timers run between the dialog's events. whileOpen must close
// the dialog; should it not, the dialog is rejected after a while so that a
// failing test ends instead of hanging.
inline void whileModal(QDialog& dialog, const std::function<void()>& whileOpen, const std::function<void()>& start)
{
    bool ran = false;
    QTimer::singleShot(0, &dialog, [&] {
        ran = true;
        whileOpen();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog.reject();
        }
    });
    start();
    EXPECT_TRUE(ran) << "the dialog never ran its loop";
}

} // namespace testing
} // namespace vexlo
