// SPDX-License-Identifier: MIT

#include "platform/widgets/ShapeWidget.h"

#include "platform/paint/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <limits>

namespace vexlo {

// Paints itself as two nested fills and turns clicks and keys into the same mouseDown signal. The
// setters store a value and ask for a repaint, while focus changes repaint for the ring. Arrow
// keys look through the parent's direct children for the next shape, so layout positions alone
// decide where the focus goes.
ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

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
    // A negative width would make the inner rectangle larger than the widget.
    penWidth_ = width < 0 ? 0 : width;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(ResolveColour(pen_)));
    // In a 20 by 20 widget a width of 3 leaves a 14 by 14 middle; from 10 on nothing is left and
    // the outline colour covers everything.
    const QRect inner = rect().adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
    if (!inner.isEmpty())
        painter.fillRect(inner, QColor::fromRgb(ResolveColour(brush_)));
    if (hasFocus()) {
        // A dotted ring inside the outline, in black or white, whichever
        // stands out from the fill, so the focus shows on every colour.
        const QColor fill = QColor::fromRgb(ResolveColour(brush_));
        QPen ring(fill.lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DotLine);
        painter.setPen(ring);
        // A one-pixel pen draws one pixel past the rectangle's width and height, so -4 leaves the
        // same 3-pixel margin as on the left and top.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void ShapeWidget::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->position().toPoint());
}

void ShapeWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keypad's Enter carries KeypadModifier, which must not count; with Ctrl, Shift or Alt
        // the key goes to the base class.
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        emit mouseDown(Qt::LeftButton, rect().center());
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (ShapeWidget* next = neighbour(event->key()))
            next->setFocus(Qt::OtherFocusReason);
        // The arrow is used up even when no shape lies that way, so it does not travel on to the
        // parent.
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ShapeWidget::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void ShapeWidget::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

ShapeWidget* ShapeWidget::neighbour(int key) const
{
    if (!parentWidget())
        return nullptr;
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
    ShapeWidget* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    const auto siblings = parentWidget()->findChildren<ShapeWidget*>(Qt::FindDirectChildrenOnly);
    for (ShapeWidget* other : siblings) {
        if (other == this || !other->isEnabled() || other->isHidden())
            continue;
        // Only shapes in the same row (or column) that lie on the asked side.
        const int lineOffset = across ? other->y() - y() : other->x() - x();
        // Positive only on the asked side: for Left, a shape at x 10 seen from x 50 gives -1 * (10
        // - 50) = 40.
        const int distance = sign * (across ? other->x() - x() : other->y() - y());
        if (lineOffset != 0 || distance <= 0)
            continue;
        if (distance < nearestDistance) {
            nearest = other;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace vexlo
