// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/PaletteTable.h"

#include <QRgb>

namespace vexlo {

// Colour of system colour index (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30),
// taken from the desktop's current Qt palette where a role matches and from
// the standard scheme otherwise. Unknown indices give black.
QRgb systemColour(int index);

// The standard value of a system colour, ignoring the desktop's palette.
QRgb standardSystemColour(int index);

// Entries 0..9 and 246..255 of a 256-colour display's system palette: the
// twenty static colours. Other indices give an empty entry.
PaletteEntry staticSystemPaletteEntry(int index);

// The default palette: the twenty static colours as entries 0..19.
const PaletteTable& defaultPalette();

} // namespace vexlo
