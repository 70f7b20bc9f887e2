// SPDX-License-Identifier: MIT

#pragma once

#include "app/TForm1.h"

#include <QString>

#include <memory>

namespace vexlo {

class ClockDialogs;

// The program's windows, each created once and kept until the end: the clock
// window, the main window, which owns the shared state, made at once; its
// dialogs when each is first opened.
struct ClockWindows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<ClockDialogs> dialogs;

    ClockWindows();
    ~ClockWindows();
    ClockWindows(ClockWindows&&) noexcept;
    ClockWindows& operator=(ClockWindows&&) noexcept;
};

// Creates the windows; the settings file lies in programDirectory unless it
// cannot be written there (see SettingsLocationFor).
ClockWindows CreateClockWindows(const QString& programDirectory);

} // namespace vexlo
