/*
 * Paints a filled rectangle with an outline and passes mouse presses on as a signal.
 */
#include "platform/ShapeWidget.h"

#include "platform/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace vexlo {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::setBrushColour(Colour colour)
{
    brush_ = colour;
    update();
}

void ShapeWidget::setPenColour(Colour colour)
{
    pen_ = colour;
    update();
}

void ShapeWidget::setPenWidth(int width)
{
    penWidth_ = width < 0 ? 0 : width;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(ResolveColour(pen_)));
    // The pen colour covers everything first and the brush then leaves a border: 20 by 20 pixels
    // with a pen of 3 gives an inner 14 by 14. A pen too wide leaves no inner part.
    const QRect inner = rect().adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
    if (!inner.isEmpty())
        painter.fillRect(inner, QColor::fromRgb(ResolveColour(brush_)));
}

void ShapeWidget::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->position().toPoint());
}

} // namespace vexlo
