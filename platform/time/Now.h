// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>

#include <functional>

namespace vexlo {

// Local date and time of instants, with the zone's offset from UTC looked up
// once per UTC minute instead of at every reading: offsets change only on
// whole minutes, and the look-up is the costly part of reading the time.
class LocalTimeCache {
public:
    QDateTime at(qint64 msecsSinceEpoch);

private:
    qint64 minute_ = 0;
    bool known_ = false;
    int offsetSeconds_ = 0;
};

// The one source of the current local time. Tests and tools replace it for
// the lifetime of a Now::Override.
class Now {
public:
    static QDateTime current();

    // The same moment as current(), for showing it every second: same local
    // date and time of day, but read through a LocalTimeCache, so the moment
    // carries a fixed offset from UTC (Qt::OffsetFromUTC). Follows an Override
    // like current().
    static QDateTime wallClock();

    class Override {
    public:
        explicit Override(std::function<QDateTime()> source);
        explicit Override(const QDateTime& fixed);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        std::function<QDateTime()> previous_;
    };

private:
    static std::function<QDateTime()>& source();
};

} // namespace vexlo
