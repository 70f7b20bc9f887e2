// SPDX-License-Identifier: MIT

#include "app/FewFontsWhenAlone.h"

#include "app/FreedMemory.h"
#include "app/StartupFonts.h"
#include "platform/time/Now.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace vexlo {

FewFontsWhenAlone::FewFontsWhenAlone(const QMetaObject& clockClass, QStringList families,
                                     std::chrono::milliseconds after, QObject* parent)
    : QObject(parent),
      clockClass_(clockClass),
      families_(std::move(families)),
      after_(after),
      timer_(this)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &FewFontsWhenAlone::limitIfAlone);
    qApp->installEventFilter(this);
}

bool FewFontsWhenAlone::clockAlone() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(),
                        [this](const QWidget* w) { return w->isVisible() && IsOtherWindow(clockClass_, w); });
}

bool FewFontsWhenAlone::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && IsOtherWindow(clockClass_, watched) && !FontsLimited()) {
        // Halfway between two seconds, so that limiting the fonts, a few tens
        // of milliseconds, never holds back the hands.
        const int toMidSecond = (1500 - Now::wallClock().time().msec()) % 1000;
        timer_.start(after_ + std::chrono::milliseconds(toMidSecond));
    }
    return false;
}

void FewFontsWhenAlone::limitIfAlone()
{
    // A window still open: its closing starts the wait again.
    if (!clockAlone() || FontsLimited())
        return;
    if (LimitFontsTo(families_))
        GiveBackFreedMemory();
}

} // namespace vexlo
