// SPDX-License-Identifier: MIT

#include "platform/time/Now.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vexlo {
namespace {

// Runs the test in a time zone of its own, put back afterwards.
class InZone : public ::testing::Test {
protected:
    // Both fields are filled when the fixture is built, so they hold the zone in force before the
    // test body calls use(). An empty TZ and an unset one both read as an empty QByteArray, hence
    // the separate flag that chooses between putting the value back and unsetting it.
    QByteArray previous = qgetenv("TZ");
    bool hadZone = qEnvironmentVariableIsSet("TZ");

    void use(const char* zone)
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it last read, so a changed TZ needs tzset() here and again
        // in TearDown().
        tzset();
    }
    void TearDown() override
    {
        if (hadZone)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        tzset();
    }
};

TEST_F(InZone, CachedOffsetGivesTheLocalTimeAcrossDaylightSavingChanges)
{
    // Paris, spring 2026: 02:00 local becomes 03:00 at 01:00 UTC; autumn:
    // 03:00 becomes 02:00 at 01:00 UTC on 25 October.
    use("Europe/Paris");
    LocalTimeCache cache;
    // One cache serves the whole list, so an offset kept past a change shows up as an hour's
    // error: 00:59:59.999 UTC is 01:59:59.999 in Paris, and one millisecond later is 03:00. The
    // last sample is -1000 ms, a negative count.
    const QDateTime utc[] = {
        QDateTime(QDate(2026, 3, 29), QTime(0, 59, 0), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(0, 59, 59, 999), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(1, 0, 0), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(1, 0, 30), Qt::UTC),
        QDateTime(QDate(2026, 10, 25), QTime(0, 59, 59), Qt::UTC),
        QDateTime(QDate(2026, 10, 25), QTime(1, 0, 0, 1), Qt::UTC),
        QDateTime(QDate(2026, 10, 24), QTime(22, 30, 0), Qt::UTC),  // back in time
        QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC), // before the epoch
    };
    for (const QDateTime& at : utc) {
        SCOPED_TRACE(at.toString(Qt::ISODateWithMs).toStdString());
        const QDateTime local = at.toLocalTime();
        const QDateTime read = cache.at(at.toMSecsSinceEpoch());
        EXPECT_EQ(read.date(), local.date());
        EXPECT_EQ(read.time(), local.time());
        // QDateTime compares instants, so this tells apart the two autumn passes through 02:00 to
        // 03:00, which date and time alone cannot.
        EXPECT_EQ(read, at);
    }
}

TEST(Now, WallClockReadsTheCurrentLocalTimeAndFollowsAnOverride)
{
    const QDateTime read = Now::wallClock();
    const QDateTime local = read.toLocalTime();
    EXPECT_EQ(read.date(), local.date());
    EXPECT_EQ(read.time(), local.time());
    EXPECT_LE(std::abs(read.msecsTo(QDateTime::currentDateTime())), 5000);

    const QDateTime fixed(QDate(2026, 12, 12), QTime(10, 10, 30));
    const Now::Override now(fixed);
    EXPECT_EQ(Now::wallClock(), fixed);
}

} // namespace
} // namespace vexlo
