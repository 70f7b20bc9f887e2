// SPDX-License-Identifier: MIT

#include "platform/widgets/PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vexlo {

// Turns Qt's virtual event handlers into signals, so an owner can draw and follow the mouse
// without subclassing. The painter made in paintEvent lives only while the paint signal runs, so
// slots must be connected directly and must not keep it.
PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so slots must cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    emit paint(painter, event->region());
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseDown(event->button(), p.x(), p.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMove(p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseUp(event->button(), p.x(), p.y());
}

void PaintBox::enterEvent(QEnterEvent*)
{
    emit mouseEnter();
}

void PaintBox::leaveEvent(QEvent*)
{
    emit mouseLeave();
}

} // namespace vexlo
