/*
 * Makes the shapes a one-of-many colour picker: a shape's place in the array is its colour code,
 * and the wider outline marks the choice.
 */
#include "platform/ColourShapes.h"

#include "platform/ShapeWidget.h"

#include <algorithm>

namespace vexlo {

namespace {
constexpr int ChosenOutline = 3;
constexpr int PlainOutline = 1;
} // namespace

void SetUpColourShapes(const ColourShapes& shapes, const std::function<Colour(std::int32_t)>& colourOfCode,
                       QObject* context,
                       const std::function<void(ShapeWidget*)>& pressed)
{
    for (std::size_t code = 0; code < shapes.size(); ++code) {
        ShapeWidget* shape = shapes[code];
        shape->setBrushColour(colourOfCode(static_cast<std::int32_t>(code)));
        shape->setPenWidth(code == 0 ? ChosenOutline : PlainOutline);
        // The connection holds its own copy of pressed and ends when the shape or context is
        // destroyed.
        QObject::connect(shape, &ShapeWidget::mouseDown, context, [pressed, shape] { pressed(shape); });
    }
}

std::int32_t ChooseColourShape(const ColourShapes& shapes, ShapeWidget* chosen)
{
    for (ShapeWidget* shape : shapes)
        shape->setPenWidth(PlainOutline);
    chosen->setPenWidth(ChosenOutline);
    // The place found is the code, so chosen must be one of shapes.
    return static_cast<std::int32_t>(std::find(shapes.begin(), shapes.end(), chosen) - shapes.begin());
}

} // namespace vexlo
