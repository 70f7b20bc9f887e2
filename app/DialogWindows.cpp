// SPDX-License-Identifier: MIT

#include "app/DialogWindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace vexlo {

QPoint DialogPlace(const QRect& dialog, const QRect& area)
{
    if (area.contains(dialog))
        return dialog.topLeft();
    const QPoint centred(area.x() + (area.width() - dialog.width()) / 2,
                         area.y() + (area.height() - dialog.height()) / 2);
    return {std::max(area.x(), centred.x()), std::max(area.y(), centred.y())};
}

DialogWindows::DialogWindows(const QWidget& clock, QObject* parent) : QObject(parent), clock_(clock) {}

void DialogWindows::keep(QWidget& dialog)
{
    // The window manager reads these hints (and the equal minimum and maximum
    // sizes) to offer neither a maximise button nor a maximise command.
    Qt::WindowFlags flags = dialog.windowFlags();
    flags |= Qt::MSWindowsFixedSizeDialogHint;
    flags &= ~Qt::WindowMaximizeButtonHint;
    dialog.setWindowFlags(flags);
    dialog.installEventFilter(this);
}

void DialogWindows::placeOnClockScreen(QWidget& dialog) const
{
    if (!clock_.isVisible())
        return;
    QScreen* screen = QGuiApplication::screenAt(clock_.frameGeometry().center());
    if (!screen)
        screen = clock_.screen();
    if (!screen)
        return;
    if (dialog.screen() != screen)
        dialog.setScreen(screen);
    dialog.move(DialogPlace(dialog.frameGeometry(), screen->availableGeometry()));
}

bool DialogWindows::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = qobject_cast<QWidget*>(watched);
    if (!dialog)
        return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        placeOnClockScreen(*dialog);
    } else if (event->type() == QEvent::WindowStateChange
               && (dialog->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // A compositor may still ask (a double click on a title bar it draws):
        // the dialog stays at its one size.
        QTimer::singleShot(0, dialog, [dialog] {
            dialog->setWindowState(dialog->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        });
    }
    return false;
}

} // namespace vexlo
