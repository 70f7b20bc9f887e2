// SPDX-License-Identifier: MIT

#include "state/SettingsChanges.h"

#include "state/ClockState.h"

namespace vexlo {

void CountSettingsChange(ClockState& state)
{
    ++state.SettingsChangeCount;
}

} // namespace vexlo
