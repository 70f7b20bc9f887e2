// SPDX-License-Identifier: MIT

#include "app/QuitRequests.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace vexlo {

namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write descriptor while an instance listens, else -1. A signal handler is handed no
// object, so it has to find this in a global.
volatile sig_atomic_t writeEnd = -1;
struct sigaction previous[std::size(HandledSignals)];

void onSignal(int number)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a request: this one may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

QuitRequests::QuitRequests(QObject* parent) : QObject(parent)
{
    // A second instance or a failed pipe returns with notifier_ null, so the destructor leaves the
    // signal handlers and writeEnd alone.
    if (writeEnd >= 0 || ::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handlers are installed, since a signal may arrive right after.
    writeEnd = pipe_[1];
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(HandledSignals[i], &action, &previous[i]);
    }
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitRequests::readPipe);
}

QuitRequests::~QuitRequests()
{
    // The handlers go back before the pipe is closed, so that onSignal does not write to a closed
    // descriptor.
    if (notifier_) {
        for (std::size_t i = 0; i < std::size(HandledSignals); ++i)
            ::sigaction(HandledSignals[i], &previous[i], nullptr);
        writeEnd = -1;
    }
    for (const int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

void QuitRequests::readPipe()
{
    unsigned char bytes[16];
    // With SIGINT then SIGTERM waiting, got is 2 and bytes[1], SIGTERM, is reported.
    const ssize_t got = ::read(pipe_[0], bytes, sizeof bytes);
    // Several requests waiting make one close.
    if (got > 0)
        emit quitRequested(bytes[got - 1]);
}

} // namespace vexlo
