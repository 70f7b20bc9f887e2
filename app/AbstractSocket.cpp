// SPDX-License-Identifier: MIT

#include "app/AbstractSocket.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vexlo {

namespace {

constexpr int RetryMs = 10;

// The name as an address: a zero byte, then the name, and a length that
// counts no padding, which would be part of the name.
bool addressOf(const QByteArray& name, sockaddr_un& address, socklen_t& size)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) > sizeof address.sun_path - 1)
        return false;
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(name.size()));
    return true;
}

UniqueFd newSocket()
{
    return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

// Waits for the events on the descriptor until the deadline; false when it
// passed first or the wait failed.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other) {
        UniqueFd old(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int UniqueFd::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

UniqueFd ListenOnAbstractName(const QByteArray& name)
{
    sockaddr_un address;
    socklen_t size = 0;
    if (!addressOf(name, address, size))
        return {};
    UniqueFd listener = newSocket();
    if (!listener.valid() || ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), size) != 0
        || ::listen(listener.get(), SOMAXCONN) != 0)
        return {};
    return listener;
}

UniqueFd AcceptCaller(int listener)
{
    for (;;) {
        const int caller = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // A caller that hung up before it was accepted is passed over.
        if (caller >= 0 || (errno != EINTR && errno != ECONNABORTED))
            return UniqueFd(caller);
    }
}

bool PeerIsThisUser(int connected)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(connected, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::geteuid();
}

QByteArray CallAbstractName(const QByteArray& name, int waitMs)
{
    sockaddr_un address;
    socklen_t size = 0;
    if (!addressOf(name, address, size))
        return {};
    const QDeadlineTimer deadline(waitMs);
    const UniqueFd socket = newSocket();
    if (!socket.valid())
        return {};
    // A listener whose queue is full refuses for now rather than fails:
    // asked again until the time is up, as it empties its queue.
    while (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || deadline.hasExpired())
            return {};
        ::poll(nullptr, 0, RetryMs);
    }
    if (!PeerIsThisUser(socket.get()))
        return {};
    QByteArray answer;
    char chunk[64];
    for (;;) {
        const ssize_t got = ::read(socket.get(), chunk, sizeof chunk);
        if (got > 0) {
            answer.append(chunk, got);
            continue;
        }
        if (got == 0)
            return answer;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return {};
        if (!waitFor(socket.get(), POLLIN, deadline))
            return answer;
    }
}

} // namespace vexlo
