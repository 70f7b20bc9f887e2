// SPDX-License-Identifier: MIT

#pragma once

namespace vexlo {

// True when the program talks to an X server, its own or XWayland's: the
// only window system where it shapes, shadows and pushes frames itself.
bool RunsOnX11();

} // namespace vexlo
