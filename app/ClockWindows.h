// SPDX-License-Identifier: MIT

#pragma once

#include "app/TForm1.h"

#include <QString>

#include <memory>

namespace vexlo {

class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;

// The program's eight windows, each created once, in order, and kept until
// the end; the clock window is the main window and owns the shared state.
struct ClockWindows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;
    std::unique_ptr<TForm7> form7;
    std::unique_ptr<TForm8> form8;

    ClockWindows();
    ~ClockWindows();
    ClockWindows(ClockWindows&&) noexcept;
    ClockWindows& operator=(ClockWindows&&) noexcept;
};

// Creates the windows; the settings file lies in programDirectory unless it
// cannot be written there (see SettingsLocationFor).
ClockWindows CreateClockWindows(const QString& programDirectory);

} // namespace vexlo
