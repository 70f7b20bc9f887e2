// SPDX-License-Identifier: MIT

#pragma once

#include "platform/paint/Colour.h"

#include <QWidget>

namespace vexlo {

// A filled rectangle with an outline of a given width, reporting presses.
// It takes the focus from Tab only: a click presses it and leaves the focus
// where it was, so that Return then presses the dialog's default button.
// Focused, Space and Enter press it as a left click does, and the arrow keys
// move the focus to the nearest shape beside, above or below it in the same
// parent.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent = nullptr);

    void setBrushColour(Colour colour);
    Colour brushColour() const { return brush_; }
    void setPenColour(Colour colour);
    Colour penColour() const { return pen_; }
    void setPenWidth(int width);
    int penWidth() const { return penWidth_; }

signals:
    void mouseDown(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ShapeWidget* neighbour(int key) const;

    Colour brush_ = 0xFFFFFF;
    Colour pen_ = 0x000000;
    int penWidth_ = 1;
};

} // namespace vexlo
