#pragma once

#include <QString>

#include <cstdint>

namespace vexlo {

// One alarm while a part of the program works on it.
class Talarm {
public:
    bool Active = false;
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t Second = 0;
    std::uint16_t Millisecond = 0;
    std::int32_t ColourCode = 0;
    std::int32_t WarningMinutes = 0;
    QString Description;
};

} // namespace vexlo
