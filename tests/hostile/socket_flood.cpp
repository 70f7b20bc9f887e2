// SPDX-License-Identifier: MIT

// Opens and closes connections to a local socket name of the abstract
// namespace, as a neighbour flooding the clock would, and tells what came
// back. Every other connection, and always the last, waits for the other end
// to answer or close, so that when this program ends the clock has dealt with
// every connection; the others are closed at once.
//
//   vexlo-socket-flood NAME COUNT
//
// Prints "asked=A answered=N failed=F": the connections that waited, those
// answered "ok", and those that could not be made.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int AnswerWaitSeconds = 30;

int connectTo(const char* name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::min(std::strlen(name), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name, length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads until the other end closes; true when it said "ok" first.
bool answered(int fd)
{
    const timeval wait{AnswerWaitSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char answer[16] = {};
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, answer + got, sizeof answer - 1 - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got == sizeof answer - 1)
            break;
    }
    return std::strncmp(answer, "ok\n", 3) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const long count = std::atol(argv[2]);
    long asked = 0, answers = 0, failed = 0;
    for (long i = 0; i < count; ++i) {
        const int fd = connectTo(argv[1]);
        if (fd < 0) {
            ++failed;
            continue;
        }
        if (i % 2 == 1 || i == count - 1) {
            ++asked;
            answers += answered(fd) ? 1 : 0;
        }
        ::close(fd);
    }
    std::printf("asked=%ld answered=%ld failed=%ld\n", asked, answers, failed);
    return 0;
}
