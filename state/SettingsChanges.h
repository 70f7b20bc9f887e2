// SPDX-License-Identifier: MIT

#pragma once

namespace vexlo {

struct ClockState;

// Every edit the user makes in the options counts here, and only here, so
// that closing the clock asks to save only after something was changed.
void CountSettingsChange(ClockState& state);

} // namespace vexlo
