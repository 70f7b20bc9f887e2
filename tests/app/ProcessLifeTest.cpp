// SPDX-License-Identifier: MIT

#include "app/QuitRequests.h"
#include "app/SingleClock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <QCoreApplication>

#include <atomic>
#include <csignal>
#include <memory>

#include <gtest/gtest.h>

namespace vexlo {
namespace {

qsizetype OpenDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size();
}

TEST(QuitRequests, EachStopSignalBecomesOneRequestInTheEventLoop)
{
    QuitRequests requests;
    ASSERT_TRUE(requests.listening());
    QSignalSpy spy(&requests, &QuitRequests::quitRequested);
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(::raise(number), 0); // would end the test program without the handler
        ASSERT_TRUE(spy.wait(5000)) << number;
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), number);
    }
}

TEST(SingleClock, OneClockPerSettingsFileWhicheverPathLeadsToIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VEXLO.INI"));
    auto first = std::make_unique<SingleClock>(path);
    ASSERT_TRUE(first->first());
    QSignalSpy forward(first.get(), &SingleClock::forwardRequested);

    // The same file through another spelling of its path, from another
    // thread: the first clock answers from its event loop, here.
    const auto startElsewhere = [](const QString& settings) {
        std::atomic<int> answer{-1};
        std::unique_ptr<QThread> start(QThread::create([&] { answer = SingleClock(settings).first() ? 1 : 0; }));
        start->start();
        while (answer < 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        start->wait();
        return answer == 1;
    };
    EXPECT_FALSE(startElsewhere(dir.path() + QStringLiteral("/./VEXLO.INI")));
    EXPECT_EQ(forward.size(), 1);
    EXPECT_TRUE(startElsewhere(dir.filePath(QStringLiteral("AUTRE.INI"))));
    EXPECT_EQ(forward.size(), 1);

    // The name goes with its holder.
    first.reset();
    const SingleClock next(path);
    EXPECT_TRUE(next.first());
}

// Callers that read the answer and callers that hang up at once: however the
// ends of their connections come to the clock, nothing of them stays.
TEST(SingleClock, KeepsNothingOfItsCallers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VEXLO.INI"));
    const SingleClock clock(path);
    ASSERT_TRUE(clock.first());
    QSignalSpy forward(&clock, &SingleClock::forwardRequested);
    const qsizetype descriptorsBefore = OpenDescriptors();
    const qsizetype childrenBefore = clock.children().size();

    constexpr int Callers = 40;
    std::unique_ptr<QThread> callers(QThread::create([&] {
        for (int i = 0; i < Callers; ++i) {
            QLocalSocket caller;
            caller.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
            caller.connectToServer(SingleClock::NameFor(path));
            if (caller.waitForConnected(5000) && i % 2 == 0)
                caller.waitForReadyRead(5000);
        }
    }));
    callers->start();
    const QDeadlineTimer deadline(30000);
    while (forward.size() < Callers && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    callers->wait();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(forward.size(), Callers);
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore) << "connections kept";
    EXPECT_EQ(clock.children().size(), childrenBefore) << "objects kept for callers";
}

} // namespace
} // namespace vexlo
