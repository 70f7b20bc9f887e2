// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"

#include <array>
#include <cstdint>
#include <functional>

class QObject;
class QString;

namespace vexlo {

class ShapeWidget;

// The eight colour shapes of the alarm and range editors, in colour-code order.
using ColourShapes = std::array<ShapeWidget*, 8>;

// The French word for the colour of a code, as a sentence names it: "blanc",
// "fuchsia", "rouge", "argent", "jaune", "vert", "cyan", "bleu"; an empty text
// for a code outside 0..7.
QString ColourCodeWord(std::int32_t code);
// What a screen reader calls the shape of a code: "Couleur blanche" ...
// "Couleur bleue".
QString ColourShapeName(std::int32_t code);

// Fills each shape with the colour its code gives, names it for screen
// readers, outlines the first as chosen, and calls pressed with the shape on
// each press of any mouse button (or Space or Enter on the focused shape).
void SetUpColourShapes(const ColourShapes& shapes, const std::function<Colour(std::int32_t)>& colourOfCode,
                       QObject* context, const std::function<void(ShapeWidget*)>& pressed);

// Outlines the chosen shape 3 pixels wide and the others 1; answers its
// colour code, 0 for the first shape.
std::int32_t ChooseColourShape(const ColourShapes& shapes, ShapeWidget* chosen);

} // namespace vexlo
