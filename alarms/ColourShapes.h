#pragma once

#include <array>
#include <cstdint>
#include <functional>

class QObject;

namespace vexlo {

class ShapeWidget;

// The eight colour shapes of the alarm and range editors, in colour-code order.
using ColourShapes = std::array<ShapeWidget*, 8>;

// Fills the shapes with the alarm colours in code order, outlines the first as
// chosen, and calls pressed with the shape on each press of any mouse button.
void SetUpColourShapes(const ColourShapes& shapes, QObject* context,
                       const std::function<void(ShapeWidget*)>& pressed);

// Outlines the chosen shape 3 pixels wide and the others 1; answers its
// colour code, 0 for the first shape.
std::int32_t ChooseColourShape(const ColourShapes& shapes, ShapeWidget* chosen);

} // namespace vexlo
