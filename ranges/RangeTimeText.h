#pragma once

#include <QString>

#include <cstdint>

namespace vexlo {

// A range time as the editor shows it: ' 8 h 00', '12 h 05', ' -1 h 05'
// (one space in front of any hour below 10).
QString EditorTimeText(std::int32_t hour, std::int32_t minute);

// A range time as the list shows it, always 8 characters: '  8 h 00',
// ' 12 h 30', ' -1 h 05'.
QString ListTimeText(std::int32_t hour, std::int32_t minute);

} // namespace vexlo
