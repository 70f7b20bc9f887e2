// SPDX-License-Identifier: MIT

#include "state/ClockState.h"

#include "state/AlarmStore.h"
#include "state/Talarm.h"

namespace vexlo {

// Creates both Talarm records and the alarm store up front; the special members are defined here,
// where those types are complete, as unique_ptr needs.
ClockState::ClockState()
    : EditAlarm(std::make_unique<Talarm>()),
      ScanAlarm(std::make_unique<Talarm>()),
      Alarms(std::make_unique<AlarmStore>())
{
}

ClockState::~ClockState() = default;
ClockState::ClockState(ClockState&&) noexcept = default;
ClockState& ClockState::operator=(ClockState&&) noexcept = default;

} // namespace vexlo
