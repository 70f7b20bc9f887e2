// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QTimer;

namespace vexlo {

// The alarm scheduler's two-second timer, riding on the frame timer so that an
// idle clock wakes once a second, not once for the frame and once more for the
// alarms. While it runs it fires on every second frame tick; while the frame
// timer stands still (minimised, dragged) it keeps its own two-second timer, so
// alarms still come due.
class SchedulerTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 2000;

    explicit SchedulerTimer(QObject* parent = nullptr);

    // The next timeout comes two frame ticks (or two seconds) from now.
    void start();
    void stop();
    bool isActive() const { return active_; }
    int interval() const { return IntervalMs; }

    // Called on each tick of the frame timer.
    void frameTick();
    // The frame timer started or stopped; the timer follows it or goes alone.
    void frameTimerRunning(bool running);

signals:
    void timeout();

private:
    void followFrameTimer();

    QTimer* own_;
    bool active_ = false;
    bool frameTimerRuns_ = false;
    int ticks_ = 0;
};

} // namespace vexlo
