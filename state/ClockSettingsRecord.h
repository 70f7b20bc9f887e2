// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"
#include "state/FaceKind.h"
#include "state/SoundKind.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vexlo {

// The appearance kept between runs, one field per key of the settings file.
struct ClockSettingsRecord {
    std::int32_t SIZE = 180;
    // COULEUR[1] .. COULEUR[16] are the keys COULEUR01 .. COULEUR16; [0] is unused.
    std::array<Colour, 17> COULEUR{};
    FaceKind FOND = FaceKind::Gradient;
    QString BITMAP;
    std::int32_t POSX = 0;
    std::int32_t POSY = 0;
    std::int32_t RAYON = 8;
    QString WAV;
    SoundKind SON = SoundKind::Bell;
    std::int32_t DATE = 1;

    ClockSettingsRecord();
    friend bool operator==(const ClockSettingsRecord&, const ClockSettingsRecord&) = default;
};

constexpr int MinimumClockSize = 120;
constexpr int MaximumClockSize = 360;

// Default of colour key COULEURnn, n in 1..16.
Colour DefaultColour(int n);

} // namespace vexlo
