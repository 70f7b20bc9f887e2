// SPDX-License-Identifier: MIT

#pragma once

#include "platform/time/TimeText.h"

#include <QString>

#include <cstdint>

namespace vexlo {

// A range time as the list shows it, always 8 characters: '  8 h 00',
// ' 12 h 30', ' -1 h 05'.
QString ListTimeText(std::int32_t hour, std::int32_t minute);

} // namespace vexlo
