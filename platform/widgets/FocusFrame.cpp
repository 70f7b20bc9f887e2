// SPDX-License-Identifier: MIT

#include "platform/widgets/FocusFrame.h"

#include <QEvent>
#include <QFocusFrame>
#include <QPointer>
#include <QWidget>

namespace vexlo {

namespace {

// Two event filters, each a child of the widget it watches and so destroyed with it, act on focus
// and show events and let them go on to the widget. One puts a QFocusFrame round its widget when
// the focus arrives and takes it off when the focus leaves; the other hands the focus to a chosen
// widget whenever the window is shown.
class FocusFrameFollower : public QObject {
public:
    explicit FocusFrameFollower(QWidget* widget) : QObject(widget), widget_(widget)
    {
        setObjectName(QStringLiteral("focusFrameFollower"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_) {
            if (event->type() == QEvent::FocusIn) {
                // Made on first use: it settles in the widget's parent, which
                // then owns it.
                if (!frame_)
                    frame_ = new QFocusFrame(widget_);
                frame_->setWidget(widget_);
            } else if (event->type() == QEvent::FocusOut && frame_) {
                frame_->setWidget(nullptr);
                frame_->hide();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* widget_;
    // Becomes null if the parent destroys the frame first; the next FocusIn then makes another.
    QPointer<QFocusFrame> frame_;
};

class FocusOnShow : public QObject {
public:
    FocusOnShow(QWidget* window, QWidget* first) : QObject(window), first_(first) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && first_)
            first_->setFocus(Qt::OtherFocusReason);
        return QObject::eventFilter(watched, event);
    }

private:
    // May be destroyed before the window, after which showing the window leaves the focus alone.
    QPointer<QWidget> first_;
};

} // namespace

void ShowFocusFrame(QWidget* widget)
{
    // The follower's object name marks a widget already served, so a repeated call adds no second
    // frame.
    if (widget->findChild<QObject*>(QStringLiteral("focusFrameFollower"), Qt::FindDirectChildrenOnly))
        return;
    widget->installEventFilter(new FocusFrameFollower(widget));
}

void FocusOnEachOpening(QWidget* window, QWidget* first)
{
    window->installEventFilter(new FocusOnShow(window, first));
}

} // namespace vexlo
