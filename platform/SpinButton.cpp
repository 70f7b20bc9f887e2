#include "platform/SpinButton.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace vexlo {

namespace {
QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), up_(arrowButton(Qt::UpArrow, this)), down_(arrowButton(Qt::DownArrow, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &SpinButton::upClick);
    connect(down_, &QToolButton::clicked, this, &SpinButton::downClick);
}

bool SpinButton::event(QEvent* event)
{
    // Once a modal box blocks the window, the release of a held arrow goes to
    // the box and never reaches the arrow, which would step on for good.
    if (event->type() == QEvent::WindowBlocked) {
        up_->setDown(false);
        down_->setDown(false);
    }
    return QWidget::event(event);
}

} // namespace vexlo
