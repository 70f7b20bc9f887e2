// SPDX-License-Identifier: MIT

#include "platform/widgets/ColourShapes.h"

#include "platform/widgets/ShapeWidget.h"

#include <QString>

#include <algorithm>
#include <array>

namespace vexlo {

namespace {
// Gives the colour shapes their fill, outline and spoken name, and turns a chosen shape back into
// its colour code. A shape's place in the array is its code throughout, so the shapes and the word
// table must keep the same order. The choice shows only in the pen widths; nothing here stores it.
constexpr int ChosenOutline = 3;
constexpr int PlainOutline = 1;

struct ColourWords {
    const char* plain;
    const char* feminine;
};
// In colour-code order; "couleur" takes the feminine form.
constexpr std::array<ColourWords, 8> colourWords = {{
    {"blanc", "blanche"},
    {"fuchsia", "fuchsia"},
    {"rouge", "rouge"},
    {"argent", "argent"},
    {"jaune", "jaune"},
    {"vert", "verte"},
    {"cyan", "cyan"},
    {"bleu", "bleue"},
}};

bool isCode(std::int32_t code)
{
    // The sign is tested too, because a negative code cast to std::size_t would index far beyond
    // the table.
    return code >= 0 && code < static_cast<std::int32_t>(colourWords.size());
}
} // namespace

QString ColourCodeWord(std::int32_t code)
{
    return isCode(code) ? QString::fromUtf8(colourWords[static_cast<std::size_t>(code)].plain) : QString();
}

QString ColourShapeName(std::int32_t code)
{
    if (!isCode(code))
        return QString();
    return QStringLiteral("Couleur ") + QString::fromUtf8(colourWords[static_cast<std::size_t>(code)].feminine);
}

void SetUpColourShapes(const ColourShapes& shapes, const std::function<Colour(std::int32_t)>& colourOfCode,
                       QObject* context, const std::function<void(ShapeWidget*)>& pressed)
{
    for (std::size_t code = 0; code < shapes.size(); ++code) {
        ShapeWidget* shape = shapes[code];
        shape->setBrushColour(colourOfCode(static_cast<std::int32_t>(code)));
        shape->setPenWidth(code == 0 ? ChosenOutline : PlainOutline);
        shape->setAccessibleName(ColourShapeName(static_cast<std::int32_t>(code)));
        // The lambda keeps its own copy of pressed, so the caller's function object need not
        // outlive this call. The connection ends when context or the shape is destroyed.
        QObject::connect(shape, &ShapeWidget::mouseDown, context, [pressed, shape] { pressed(shape); });
    }
}

std::int32_t ChooseColourShape(const ColourShapes& shapes, ShapeWidget* chosen)
{
    // Every outline is reset first, so the previous choice need not be known.
    for (ShapeWidget* shape : shapes)
        shape->setPenWidth(PlainOutline);
    chosen->setPenWidth(ChosenOutline);
    // chosen must be one of shapes: the search for any other pointer ends at position 8, which is
    // no colour code.
    return static_cast<std::int32_t>(std::find(shapes.begin(), shapes.end(), chosen) - shapes.begin());
}

} // namespace vexlo
