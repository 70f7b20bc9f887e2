// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace vexlo {

// A file descriptor, closed with its owner.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    explicit operator bool() const { return valid(); }
    int release();

private:
    int fd_ = -1;
};

// Stream sockets named in the kernel's abstract namespace: no file on disk,
// and a name goes with the last descriptor that holds it, so a program that
// crashed never leaves its name taken. The address is the name's bytes
// alone, as other programs' local sockets spell it, so they find each other.
// Every descriptor is non-blocking and closed on exec.

// A socket listening on the name; invalid when the name is taken, longer
// than an address holds, or no socket could be made.
UniqueFd ListenOnAbstractName(const QByteArray& name);

// The next connection waiting on a listening socket; invalid when none waits.
UniqueFd AcceptCaller(int listener);

// True when the other end of a connected socket runs as this user.
bool PeerIsThisUser(int connected);

// Connects to the name and returns what the other end sends until it closes
// or waitMs have passed in all; empty when nobody holds the name, when it is
// held by another user's program, or when nothing came in time.
QByteArray CallAbstractName(const QByteArray& name, int waitMs);

} // namespace vexlo
