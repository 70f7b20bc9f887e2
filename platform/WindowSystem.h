// SPDX-License-Identifier: MIT

#pragma once

namespace vexlo {

// True when the program talks to a Wayland compositor itself rather than to
// an X server (XWayland included): there a window has no say in its place, no
// window opacity, and is moved by the compositor alone.
bool NativeWayland();

} // namespace vexlo
