// SPDX-License-Identifier: MIT

#pragma once

#include <QtPlugin>

#include <functional>

namespace vexlo {

// The desktop's standard beep through the user's sound server, from a plugin
// the program loads on the first beep, so that a clock that never rings never
// loads the sound-theme library.
class DesktopBell {
public:
    virtual ~DesktopBell() = default;
    // Starts the beep and returns at once, whatever the sound server does.
    // noServer runs later, on the calling thread, when no sound server
    // played it.
    virtual void ring(std::function<void()> noServer) = 0;
};

} // namespace vexlo

#define VexloDesktopBell_iid "org.vexlo.DesktopBell/1"
Q_DECLARE_INTERFACE(vexlo::DesktopBell, VexloDesktopBell_iid)
