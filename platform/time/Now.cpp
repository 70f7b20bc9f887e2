// SPDX-License-Identifier: MIT

#include "platform/time/Now.h"

#include <utility>

namespace vexlo {

// Keeps one replaceable time source in a function-local static; both readings ask it first and
// fall back to the system clock when it is empty. Overrides nest: each saves the source it
// replaces and puts it back, so they must end in reverse order.
std::function<QDateTime()>& Now::source()
{
    static std::function<QDateTime()> current;
    return current;
}

QDateTime Now::current()
{
    const auto& s = source();
    return s ? s() : QDateTime::currentDateTime();
}

QDateTime LocalTimeCache::at(qint64 msecsSinceEpoch)
{
    // Rounds down before 1970 too: -1 ms falls in minute -1, where plain division would give 0.
    const qint64 minute = msecsSinceEpoch >= 0 ? msecsSinceEpoch / 60000 : (msecsSinceEpoch - 59999) / 60000;
    if (!known_ || minute != minute_) {
        offsetSeconds_ = QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::LocalTime).offsetFromUtc();
        minute_ = minute;
        known_ = true;
    }
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, offsetSeconds_);
}

QDateTime Now::wallClock()
{
    if (source())
        return source()();
    static LocalTimeCache cache;
    return cache.at(QDateTime::currentMSecsSinceEpoch());
}

Now::Override::Override(std::function<QDateTime()> replacement) : previous_(std::move(source()))
{
    source() = std::move(replacement);
}

Now::Override::Override(const QDateTime& fixed) : Override([fixed] { return fixed; }) {}

Now::Override::~Override()
{
    source() = std::move(previous_);
}

} // namespace vexlo
