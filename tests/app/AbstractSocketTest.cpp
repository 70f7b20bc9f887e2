// SPDX-License-Identifier: MIT

#include "app/AbstractSocket.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QUuid>

#include <memory>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

namespace vexlo {
namespace {

// A name no other test or program holds.
QByteArray FreshName()
{
    // The Id128 form is 32 hex digits with no braces or dashes, so a name is 11 + 32 = 43 ASCII
    // bytes: short enough for a socket address, and unchanged when a test passes it through
    // QString::fromLatin1.
    return "vexlo-test-" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

// Answers the first caller with the bytes given, from a thread of its own,
// then closes the connection (or keeps it open a while when asked).
std::unique_ptr<QThread> AnswerOnce(int listener, QByteArray answer, bool hangUp = true)
{
    // The thread copies the descriptor's number, not its ownership. The caller's UniqueFd has to
    // outlive the thread, which is why the tests wait for the thread before the listener goes.
    std::unique_ptr<QThread> thread(QThread::create([listener, answer, hangUp] {
        // 500 tries 10 ms apart give a caller about five seconds to come; after that the thread
        // ends without having answered.
        for (int tries = 0; tries < 500; ++tries) {
            if (const UniqueFd caller = AcceptCaller(listener)) {
                // Without MSG_NOSIGNAL, a caller that has already left would raise SIGPIPE and end
                // the whole test process.
                [[maybe_unused]] const ssize_t sent =
                    ::send(caller.get(), answer.constData(), static_cast<size_t>(answer.size()), MSG_NOSIGNAL);
                // Longer than the 1000 ms the table of calls below allows, so there the deadline
                // ends the call, not the close.
                if (!hangUp)
                    QThread::msleep(1500);
                // Leaving the scope destroys caller, and that closes the connection.
                return;
            }
            QThread::msleep(10);
        }
    }));
    thread->start();
    return thread;
}

TEST(AbstractSocket, ANameIsHeldOnceAndFreedWithItsHolder)
{
    const QByteArray name = FreshName();
    UniqueFd first = ListenOnAbstractName(name);
    ASSERT_TRUE(first.valid());
    EXPECT_FALSE(ListenOnAbstractName(name).valid()) << "a second holder of the same name";
    // Assigning an empty UniqueFd closes the held descriptor. An abstract name has no file to
    // unlink: the kernel frees it with its socket.
    first = UniqueFd();
    EXPECT_TRUE(ListenOnAbstractName(name).valid()) << "the name outlived its holder";
}

// The address is the name alone: the kernel lists it as other programs'
// local sockets spell it, and a name is not found under one of its prefixes.
TEST(AbstractSocket, TheAddressIsTheNameWithNoPadding)
{
    const QByteArray name = FreshName();
    const UniqueFd listener = ListenOnAbstractName(name);
    ASSERT_TRUE(listener.valid());
    QFile table(QStringLiteral("/proc/net/unix"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // The kernel prints a NUL byte of an abstract address as @. The leading one marks the
    // namespace; padding after the name would put more of them before the line's end.
    EXPECT_TRUE(table.readAll().contains(" @" + name + '\n'));

    const std::unique_ptr<QThread> answering = AnswerOnce(listener.get(), "ok\n");
    // The thread answers a single caller, so this call must not reach the listener, or the next
    // one would find the answer spent.
    EXPECT_TRUE(CallAbstractName(name.chopped(1), 2000).isEmpty());
    EXPECT_EQ(CallAbstractName(name, 5000), QByteArray("ok\n"));
    answering->wait();
}

TEST(AbstractSocket, QtLocalSocketsAndThisOneFindEachOther)
{
    const QByteArray name = FreshName();
    {
        // The block ends our hold on the name, which the Qt server below needs free to listen on
        // it.
        const UniqueFd listener = ListenOnAbstractName(name);
        ASSERT_TRUE(listener.valid());
        const std::unique_ptr<QThread> answering = AnswerOnce(listener.get(), "ok\n");
        QLocalSocket caller;
        caller.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        caller.connectToServer(QString::fromLatin1(name));
        ASSERT_TRUE(caller.waitForConnected(5000));
        ASSERT_TRUE(caller.waitForReadyRead(5000));
        EXPECT_EQ(caller.readAll(), QByteArray("ok\n"));
        answering->wait();
    }
    QLocalServer server;
    server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(server.listen(QString::fromLatin1(name)));
    EXPECT_FALSE(ListenOnAbstractName(name).valid()) << "a name Qt holds was taken again";
}

// What a call brings back, whatever the other end does or does not do.
TEST(AbstractSocket, ACallBringsBackWhatCameBeforeTheEndOrTheDeadline)
{
    struct Case {
        const char* what;
        bool held;
        // An empty string differs from nullptr: the thread does accept, sends zero bytes and
        // closes.
        const char* answer; // nullptr: the holder never accepts
        bool hangUp;
        QByteArray expected;
    };
    const Case cases[] = {
        {"nobody holds the name", false, nullptr, true, {}},
        {"the holder never accepts", true, nullptr, true, {}},
        {"the holder answers and hangs up", true, "ok\n", true, "ok\n"},
        {"the holder hangs up without a word", true, "", true, {}},
        {"the holder answers and stays on the line", true, "ok\n", false, "ok\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray name = FreshName();
        // Declared before the thread so that it is destroyed after it.
        UniqueFd listener;
        std::unique_ptr<QThread> answering;
        if (c.held) {
            listener = ListenOnAbstractName(name);
            ASSERT_TRUE(listener.valid());
            if (c.answer)
                answering = AnswerOnce(listener.get(), c.answer, c.hangUp);
        }
        EXPECT_EQ(CallAbstractName(name, 1000), c.expected);
        // Joined before the listener closes, so the thread never polls a descriptor number that
        // the next case may have reused.
        if (answering)
            answering->wait();
    }
}

TEST(AbstractSocket, ANameLongerThanAnAddressIsRefusedRatherThanCut)
{
    // One byte of sun_path goes to the leading NUL that marks an abstract name: with Linux's 108
    // bytes, 107 are left.
    const QByteArray longest(static_cast<int>(sizeof(sockaddr_un::sun_path)) - 1, 'v');
    const UniqueFd fits = ListenOnAbstractName(longest);
    EXPECT_TRUE(fits.valid());
    const QByteArray tooLong = longest + 'x';
    EXPECT_FALSE(ListenOnAbstractName(tooLong).valid());
    EXPECT_TRUE(CallAbstractName(tooLong, 1000).isEmpty()) << "the call reached the name cut to fit";
}

TEST(AbstractSocket, NoCallerWaitingIsNoConnection)
{
    const UniqueFd listener = ListenOnAbstractName(FreshName());
    ASSERT_TRUE(listener.valid());
    // The accept returns at once instead of blocking, which the polling loop in AnswerOnce relies
    // on to count its tries.
    EXPECT_FALSE(AcceptCaller(listener.get()).valid());
}

} // namespace
} // namespace vexlo
