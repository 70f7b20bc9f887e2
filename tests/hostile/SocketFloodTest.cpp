// SPDX-License-Identifier: MIT

// The running clock's single-clock socket, flooded by another user and by
// the user himself: the other user is never answered, and the clock's
// resident memory stays where it was. The program runs on Qt's offscreen
// platform: the socket is all that is looked at.

#include "app/SingleClock.h"
#include "support/Polling.h"
#include "support/SharedFolder.h"
#include "support/StopProcess.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace vexlo {
namespace {

constexpr int FloodSize = 20000;
// Far below what keeping each connection's socket cost (about 2.9 KB each,
// some 58 MB a flood), far above what the allocator's own ups and downs do.
constexpr qint64 AllowedGrowthKb = 12 * 1024;

struct FloodResult {
    int asked = -1;
    int answered = -1;
    int failed = -1;
};

class SocketFlood : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QProcess clock;
    QString name;
    QString flooder;

    void SetUp() override
    {
        // The other user runs the flooder from here, as it would from /tmp.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        flooder = dir.filePath(QStringLiteral("vexlo-socket-flood"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEXLO_FLOOD_PATH), flooder));
        const QString program = dir.filePath(QStringLiteral("vexlo"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VEXLO_PROGRAM_PATH), program));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
        // Under AddressSanitizer freed memory waits in a quarantine of up to
        // 256 MB before it is used again; kept small, the figures read what
        // the program itself holds.
        const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("quarantine_size_mb=1"));
        // Each caller of the user's own asks the clock to come forward, which
        // the offscreen platform answers with a warning each time.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=false"));
        clock.setProcessEnvironment(env);
        clock.setProcessChannelMode(QProcess::ForwardedChannels);
        clock.start(program, {});
        ASSERT_TRUE(clock.waitForStarted());

        // The program's settings file lies beside it, and names its socket.
        name = SingleClock::NameFor(dir.filePath(QStringLiteral("VEXLO.INI")));
        ASSERT_TRUE(testing::waitUntil([&] { return listening(); }, 60000))
            << "the clock never held its name " << name.toStdString();
    }

    void TearDown() override { testing::stopProcess(clock); }

    bool listening() const
    {
        QFile table(QStringLiteral("/proc/net/unix"));
        return table.open(QIODevice::ReadOnly) && table.readAll().contains(" @" + name.toUtf8() + '\n');
    }

    qint64 residentKb() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(clock.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        const QRegularExpressionMatch rss =
            QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
        return rss.hasMatch() ? rss.captured(1).toLongLong() : -1;
    }

    // count connections, made by this user or, through setpriv, by another.
    FloodResult flood(int count, bool otherUser) const
    {
        QStringList command;
        if (otherUser)
            command << QStringLiteral("setpriv") << QStringLiteral("--reuid=%1").arg(testing::OtherUser)
                    << QStringLiteral("--regid=%1").arg(testing::OtherUser) << QStringLiteral("--clear-groups");
        command << flooder << name << QString::number(count);
        QProcess run;
        // A folder the other user may enter, wherever the build lies.
        run.setWorkingDirectory(dir.path());
        run.start(command.takeFirst(), command);
        FloodResult result;
        if (!run.waitForFinished(300000)) {
            testing::stopProcess(run);
            return result;
        }
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("asked=(\\d+) answered=(\\d+) failed=(\\d+)"))
                .match(QString::fromLatin1(run.readAllStandardOutput()));
        if (m.hasMatch())
            result = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        return result;
    }
};

TEST_F(SocketFlood, AnotherUserIsNeverAnsweredAndNoFloodLeavesMemoryBehind)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "calling as another user takes root";

    // Whatever a first connection sets up once is there before measuring.
    for (const bool other : {true, false}) {
        const FloodResult warmUp = flood(500, other);
        ASSERT_EQ(warmUp.failed, 0);
    }
    const qint64 before = residentKb();
    ASSERT_GT(before, 0);

    const FloodResult fromOther = flood(FloodSize, true);
    const qint64 afterOther = residentKb();
    const FloodResult fromUser = flood(FloodSize, false);
    const qint64 afterUser = residentKb();
    std::printf("clock resident memory: %lld kB before, %lld kB after %d connections of another user, "
                "%lld kB after %d of the same user\n",
                static_cast<long long>(before), static_cast<long long>(afterOther), FloodSize,
                static_cast<long long>(afterUser), FloodSize);

    EXPECT_EQ(fromOther.failed, 0);
    EXPECT_EQ(fromOther.asked, FloodSize / 2);
    EXPECT_EQ(fromOther.answered, 0) << "another user's program was told a clock runs";
    EXPECT_EQ(fromUser.failed, 0);
    EXPECT_EQ(fromUser.asked, FloodSize / 2);
    EXPECT_EQ(fromUser.answered, fromUser.asked);
    EXPECT_LT(afterOther - before, AllowedGrowthKb);
    EXPECT_LT(afterUser - afterOther, AllowedGrowthKb);
    EXPECT_EQ(clock.state(), QProcess::Running);
}

} // namespace
} // namespace vexlo
