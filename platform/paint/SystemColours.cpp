// SPDX-License-Identifier: MIT

#include "platform/paint/SystemColours.h"

#include <QGuiApplication>
#include <QPalette>

#include <optional>
#include <utility>

namespace vexlo {

namespace {

// Answers system colour and palette queries from two constant tables and, while an application
// object exists, from Qt's current palette. systemColour first asks qtRoleFor for a matching role
// and otherwise falls back to standardSystemColour, which reads this table by position, so the
// order of its rows matters. The twenty static colours serve both palette functions: one places
// them at the two ends of a 256-entry palette, the other packs them into the first twenty slots.
constexpr QRgb standardScheme[] = {
    qRgb(200, 200, 200), // 0 scroll bar
    qRgb(0, 0, 0),       // 1 desktop background
    qRgb(153, 180, 209), // 2 active caption
    qRgb(191, 205, 219), // 3 inactive caption
    qRgb(240, 240, 240), // 4 menu
    qRgb(255, 255, 255), // 5 window
    qRgb(100, 100, 100), // 6 window frame
    qRgb(0, 0, 0),       // 7 menu text
    qRgb(0, 0, 0),       // 8 window text
    qRgb(0, 0, 0),       // 9 caption text
    qRgb(180, 180, 180), // 10 active border
    qRgb(244, 247, 252), // 11 inactive border
    qRgb(171, 171, 171), // 12 application workspace
    qRgb(0, 120, 215),   // 13 highlight
    qRgb(255, 255, 255), // 14 highlight text
    qRgb(240, 240, 240), // 15 button face
    qRgb(160, 160, 160), // 16 button shadow
    qRgb(109, 109, 109), // 17 grey text
    qRgb(0, 0, 0),       // 18 button text
    qRgb(0, 0, 0),       // 19 inactive caption text
    qRgb(255, 255, 255), // 20 button highlight
    qRgb(105, 105, 105), // 21 3D dark shadow
    qRgb(227, 227, 227), // 22 3D light
    qRgb(0, 0, 0),       // 23 tooltip text
    qRgb(255, 255, 225), // 24 tooltip background
    qRgb(0, 0, 0),       // 25 unused
    qRgb(0, 102, 204),   // 26 hot-tracked item
    qRgb(185, 209, 234), // 27 active caption gradient
    qRgb(215, 228, 242), // 28 inactive caption gradient
    qRgb(0, 120, 215),   // 29 menu highlight
    qRgb(240, 240, 240), // 30 menu bar
};
constexpr int standardCount = static_cast<int>(sizeof standardScheme / sizeof standardScheme[0]);

// Takes the same indices as standardScheme. One left out here, such as the captions 2 and 3, gives
// nullopt and so keeps its standard colour whatever the desktop's palette says.
std::optional<std::pair<QPalette::ColorGroup, QPalette::ColorRole>> qtRoleFor(int index)
{
    using R = QPalette::ColorRole;
    const auto active = QPalette::Active;
    switch (index) {
    case 4:
        return std::pair{active, R::Window};
    case 5:
        return std::pair{active, R::Base};
    case 7:
        return std::pair{active, R::WindowText};
    case 8:
        return std::pair{active, R::Text};
    case 13:
        return std::pair{active, R::Highlight};
    case 14:
        return std::pair{active, R::HighlightedText};
    case 15:
        return std::pair{active, R::Button};
    case 16:
        return std::pair{active, R::Mid};
    // The one colour taken from the Disabled group, and the reason a group is returned along with
    // the role.
    case 17:
        return std::pair{QPalette::Disabled, R::Text};
    case 18:
        return std::pair{active, R::ButtonText};
    case 20:
        return std::pair{active, R::Light};
    case 21:
        return std::pair{active, R::Shadow};
    case 22:
        return std::pair{active, R::Midlight};
    case 23:
        return std::pair{active, R::ToolTipText};
    case 24:
        return std::pair{active, R::ToolTipBase};
    case 26:
        return std::pair{active, R::Link};
    case 29:
        return std::pair{active, R::Highlight};
    case 30:
        return std::pair{active, R::Window};
    default:
        return std::nullopt;
    }
}

// The first ten are system palette entries 0 to 9, the last ten entries 246 to 255. Both palette
// functions index by position, so a reordering changes both.
constexpr PaletteEntry staticEntries[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

} // namespace

QRgb standardSystemColour(int index)
{
    // Covers systemColour's unknown indices too, as they end up here: -1 and 31 both give black.
    if (index < 0 || index >= standardCount)
        return qRgb(0, 0, 0);
    return standardScheme[index];
}

QRgb systemColour(int index)
{
    // qGuiApp is null while there is no application object; the standard scheme answers then.
    if (qGuiApp) {
        if (const auto role = qtRoleFor(index))
            return QGuiApplication::palette().color(role->first, role->second).rgb();
    }
    return standardSystemColour(index);
}

PaletteEntry staticSystemPaletteEntry(int index)
{
    if (index >= 0 && index <= 9)
        return staticEntries[index];
    // The upper block continues the table where the lower one stops: 246 - 236 = 10, and 255 gives
    // 19.
    if (index >= 246 && index <= 255)
        return staticEntries[index - 236];
    return {};
}

const PaletteTable& defaultPalette()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const PaletteTable table = [] {
        PaletteTable t{};
        // Entries 20 to 255 keep the zeros of t{}, black with no flags.
        for (int i = 0; i < 20; ++i)
            t[static_cast<std::size_t>(i)] = staticEntries[i];
        return t;
    }();
    return table;
}

} // namespace vexlo
