// SPDX-License-Identifier: MIT

#include "app/ProgramIconOnceShown.h"

#include "app/FreedMemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <utility>

namespace vexlo {

ProgramIconOnceShown::ProgramIconOnceShown(std::function<QIcon()> icon, std::chrono::milliseconds longest,
                                           QObject* parent)
    : QObject(parent),
      icon_(std::move(icon))
{
    longest_.setSingleShot(true);
    connect(&longest_, &QTimer::timeout, this, &ProgramIconOnceShown::give);
    longest_.start(longest);
    QCoreApplication::instance()->installEventFilter(this);
}

bool ProgramIconOnceShown::eventFilter(QObject* watched, QEvent* event)
{
    // The window is painted as its exposure is handled, after this filter:
    // the icon waits until that is done and the event loop comes back.
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
        QCoreApplication::instance()->removeEventFilter(this);
        longest_.start(0);
    }
    return false;
}

void ProgramIconOnceShown::give()
{
    if (given_)
        return;
    given_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    longest_.stop();
    QGuiApplication::setWindowIcon(icon_());
    // Drawing it at each size needed memory the clock never uses again; the
    // start-up's was given back before the first frame, this comes after.
    GiveBackFreedMemory();
}

} // namespace vexlo
