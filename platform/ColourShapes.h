#pragma once

#include "platform/Colour.h"

#include <array>
#include <cstdint>
#include <functional>

class QObject;

namespace vexlo {

class ShapeWidget;

// The eight colour shapes of the alarm and range editors, in colour-code order.
using ColourShapes = std::array<ShapeWidget*, 8>;

// Fills each shape with the colour its code gives, outlines the first as
// chosen, and calls pressed with the shape on each press of any mouse button.
void SetUpColourShapes(const ColourShapes& shapes, const std::function<Colour(std::int32_t)>& colourOfCode,
                       QObject* context,
                       const std::function<void(ShapeWidget*)>& pressed);

// Outlines the chosen shape 3 pixels wide and the others 1; answers its
// colour code, 0 for the first shape.
std::int32_t ChooseColourShape(const ColourShapes& shapes, ShapeWidget* chosen);

} // namespace vexlo
