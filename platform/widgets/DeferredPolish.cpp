// SPDX-License-Identifier: MIT

#include "platform/widgets/DeferredPolish.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vexlo {

// Drops the queued PolishRequest events of a window that is still hidden, its own first and then
// those of the widgets below it at any depth.
void DeferPolishUntilShown(QWidget& window)
{
    if (window.isVisible())
        return;
    QCoreApplication::removePostedEvents(&window, QEvent::PolishRequest);
    for (QWidget* child : window.findChildren<QWidget*>())
        QCoreApplication::removePostedEvents(child, QEvent::PolishRequest);
}

} // namespace vexlo
