// SPDX-License-Identifier: MIT

#include "platform/widgets/SpinButton.h"

#include "platform/widgets/FocusFrame.h"

#include <QEvent>
#include <QKeyEvent>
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
    : QWidget(parent),
      up_(arrowButton(Qt::UpArrow, this)),
      down_(arrowButton(Qt::DownArrow, this))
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

void SpinButton::stepWithKeysOf(QWidget* field)
{
    if (field_)
        field_->removeEventFilter(this);
    field_ = field;
    if (!field)
        return;
    // The arrows themselves take focus from Tab only: a click on one keeps
    // the focus where it was.
    field->setFocusPolicy(field == this ? Qt::TabFocus : Qt::StrongFocus);
    field->installEventFilter(this);
    ShowFocusFrame(field);
}

void SpinButton::setArrowNames(const QString& up, const QString& down)
{
    up_->setAccessibleName(up);
    down_->setAccessibleName(down);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Up) {
            emit upClick();
            return true;
        }
        if (modifiers == Qt::NoModifier && key->key() == Qt::Key_Down) {
            emit downClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vexlo
