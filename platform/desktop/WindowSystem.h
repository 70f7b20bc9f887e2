// SPDX-License-Identifier: MIT

#pragma once

namespace vexlo {

// True when the program talks to an X server, its own or XWayland's: the
// only window system where it shapes, shadows and pushes frames itself.
bool RunsOnX11();

// True when the program talks to a Wayland compositor itself rather than to
// an X server (XWayland included): there a window has no say in its place, no
// window opacity, and is moved by the compositor alone.
bool NativeWayland();

// True when the X server the program talks to serves a Wayland desktop
// (XWayland): its pointer stays where it last saw it while the real one is
// over a Wayland window.
bool OnXWayland();

} // namespace vexlo
