// SPDX-License-Identifier: MIT

#include "app/DialogWindows.h"

#include "platform/desktop/WindowSystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace vexlo {

QPoint CentredPlace(const QSize& window, const QRect& area)
{
    const QPoint centred(area.x() + (area.width() - window.width()) / 2,
                         area.y() + (area.height() - window.height()) / 2);
    return {std::max(area.x(), centred.x()), std::max(area.y(), centred.y())};
}

QPoint DialogPlace(const QRect& dialog, const QRect& area)
{
    if (area.contains(dialog))
        return dialog.topLeft();
    return CentredPlace(dialog.size(), area);
}

namespace {

// Set on a dialog that opens in the middle of the clock's screen.
const char* const CentredDialog = "vexloCentred";
// Where a dialog's outer edge was last put in the middle, until the window
// manager has handed it the focus (or it is hidden).
const char* const CentredAt = "vexloCentredAt";

} // namespace

DialogWindows::DialogWindows(const QWidget& clock, QObject* parent) : QObject(parent), clock_(clock) {}

void DialogWindows::keep(QWidget& dialog, DialogPlacement placement)
{
    // The window manager reads these hints (and the equal minimum and maximum
    // sizes) to offer neither a maximise button nor a maximise command.
    Qt::WindowFlags flags = dialog.windowFlags();
    flags |= Qt::MSWindowsFixedSizeDialogHint;
    flags &= ~Qt::WindowMaximizeButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setProperty(CentredDialog, placement == DialogPlacement::Centred);
    dialog.installEventFilter(this);
}

QScreen* DialogWindows::clockScreen() const
{
    QScreen* screen = clock_.isVisible() ? QGuiApplication::screenAt(clock_.frameGeometry().center()) : nullptr;
    if (!screen)
        screen = clock_.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

void DialogWindows::placeOnClockScreen(QWidget& dialog) const
{
    const bool centred = dialog.property(CentredDialog).toBool();
    // A dialog that places itself is left alone while the clock is away.
    if (!centred && !clock_.isVisible())
        return;
    QScreen* screen = clockScreen();
    if (!screen)
        return;
    if (dialog.screen() != screen)
        dialog.setScreen(screen);
    const QRect area = screen->availableGeometry();
    const QRect outer = dialog.frameGeometry();
    if (!centred) {
        dialog.move(DialogPlace(outer, area));
        return;
    }
    // Every opening, wherever the user left it last time: the dialog comes
    // back to the middle, as a dialog that asks for attention does.
    const QPoint place = CentredPlace(outer.size(), area);
    dialog.move(place);
    dialog.setProperty(CentredAt, QRect(place, outer.size()));
}

void DialogWindows::centreAgainWithFrame(QWidget& dialog, bool handedOver) const
{
    const QVariant centredAt = dialog.property(CentredAt);
    if (!centredAt.isValid())
        return;
    // The window's own account of its frame: the widget's copy follows only
    // a move or resize, and a window manager framing it may send neither.
    QWindow* window = dialog.windowHandle();
    const QRect outer = window ? window->frameGeometry() : dialog.frameGeometry();
    const QRect centred = centredAt.toRect();
    // Once it has the focus, from here on a move is the user's.
    if (handedOver)
        dialog.setProperty(CentredAt, QVariant());
    // Until then only a new outer size (the frame) counts: the dialog's own
    // place may still be on its way. At the focus, its place counts too.
    if (outer.size() == centred.size() && (!handedOver || outer.topLeft() == centred.topLeft()))
        return;
    QScreen* screen = clockScreen();
    if (!screen)
        return;
    const QPoint place = CentredPlace(outer.size(), screen->availableGeometry());
    if (!handedOver)
        dialog.setProperty(CentredAt, QRect(place, outer.size()));
    if (window)
        window->setFramePosition(place);
    else
        dialog.move(place);
}

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
// Set on a dialog whose fixed size is let go while a Wayland compositor
// enlarges it.
const char* const SizeLetGo = "vexloSizeLetGo";
// Set on a dialog's native window once its state is followed.
const char* const Followed = "vexloEnlargingFollowed";

} // namespace

void DialogWindows::followEnlarging(QWidget& dialog)
{
    QWindow* window = dialog.windowHandle();
    if (!window || !NativeWayland() || window->property(Followed).toBool())
        return;
    window->setProperty(Followed, true);
    // Qt's own title bar on Wayland offers a maximise button whatever the
    // hints, and asks the compositor as it is pressed. A compositor such as
    // weston then requires the window to take the whole screen, and ends the
    // program if it keeps its fixed size. So the size is let go at once,
    // before the compositor answers, and the dialog is brought back (below).
    QObject::connect(window, &QWindow::windowStateChanged, &dialog, [&dialog](Qt::WindowState state) {
        if (!(state & Enlarged) || dialog.minimumSize() != dialog.maximumSize())
            return;
        dialog.setProperty(SizeLetGo, true);
        dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
}

bool DialogWindows::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = qobject_cast<QWidget*>(watched);
    if (!dialog)
        return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        followEnlarging(*dialog);
        placeOnClockScreen(*dialog);
    } else if (event->type() == QEvent::Hide) {
        dialog->setProperty(CentredAt, QVariant());
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Paint
               || event->type() == QEvent::WindowActivate) {
        // A window manager frames the dialog before it shows it and reports
        // the frame without moving the dialog, and may place a dialog mapped
        // again where it likes: by the time it hands the dialog the focus,
        // the frame and its place are known.
        centreAgainWithFrame(*dialog, event->type() == QEvent::WindowActivate);
    } else if (event->type() == QEvent::WindowStateChange && (dialog->windowState() & Enlarged)) {
        // A compositor may still ask (a double click on a title bar it draws):
        // the dialog stays at its one size.
        QTimer::singleShot(0, dialog, [dialog] { dialog->setWindowState(dialog->windowState() & ~Enlarged); });
    } else if (event->type() == QEvent::WindowStateChange && event->spontaneous()
               && dialog->property(SizeLetGo).toBool()) {
        // The compositor has given the window back its own size: fixed again.
        dialog->setProperty(SizeLetGo, false);
        dialog->setMaximumSize(dialog->minimumSize());
    }
    return false;
}

} // namespace vexlo
