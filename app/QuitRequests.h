// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace vexlo {

// Turns the signals that ask a program to stop (SIGTERM, SIGINT, SIGHUP)
// into quitRequested, emitted from the event loop: the handler itself only
// writes a byte to a pipe, the one thing it may safely do. One instance at a
// time; the signals take their former handling back when it goes.
class QuitRequests : public QObject {
    Q_OBJECT
public:
    explicit QuitRequests(QObject* parent = nullptr);
    ~QuitRequests() override;

    // False when the pipe or a handler could not be set up: the signals then
    // keep their former handling.
    bool listening() const { return notifier_ != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void readPipe();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace vexlo
