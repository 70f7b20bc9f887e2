// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QPainter;

namespace vexlo {

// A plain drawing surface that hands its events to its owner, the way a
// form's paint box does: the owner draws the area asked for in paint and
// reacts to the mouse.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

signals:
    void paint(QPainter& painter, const QRegion& area);
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);
    void mouseEnter();
    void mouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace vexlo
