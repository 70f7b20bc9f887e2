// SPDX-License-Identifier: MIT

#include "app/AfterFirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace vexlo {

AfterFirstFrame::AfterFirstFrame(QWidget& window, std::function<void()> work, QObject* parent)
    : QObject(parent),
      window_(window.windowHandle()),
      work_(std::move(work))
{
    // A window already exposed may get no further expose event, so waiting for one could wait for
    // ever. Without a native window there is no handle, and the work never runs.
    if (window_ && window_->isExposed())
        runSoon();
    else if (window_)
        window_->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
        // Removed at the first expose, so later ones queue nothing more.
        window_->removeEventFilter(this);
        runSoon();
    }
    // The event goes on to the window, which still has to draw.
    return false;
}

void AfterFirstFrame::runSoon()
{
    // Queued behind the expose, which the toolkit answers with the frame.
    QTimer::singleShot(0, this, [this] {
        // Emptying work_ before the call keeps a second run from finding it.
        if (const std::function<void()> work = std::exchange(work_, nullptr))
            work();
    });
}

} // namespace vexlo
