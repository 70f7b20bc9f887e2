// SPDX-License-Identifier: MIT

#pragma once

#include "app/SchedulerTimer.h"

#include <QObject>

#include <functional>

class QDateTime;
class QTimer;

namespace vexlo {

// The clock window's two timers and when they run: the frame timer, which
// fires just after each change of second, and the alarm scheduler's, which
// rides on it (see SchedulerTimer).
class ClockTimers : public QObject {
public:
    // frame runs at each tick of the frame timer with the time the tick read;
    // alarms at each of the scheduler's.
    ClockTimers(std::function<void(const QDateTime& now)> frame, std::function<void()> alarms,
                QObject* parent = nullptr);

    QTimer* frameTimer() const { return frame_; }
    SchedulerTimer* schedulerTimer() const { return scheduler_; }

    // The frame timer, set to fire just after the next change of second.
    void startFrames();
    void stopFrames();
    // Both, as while a dialog that changes the clock or the question of
    // closing is open.
    void startAll();
    void stopAll();

private:
    void frameTimeout();
    void schedulerTimeout();

    std::function<void(const QDateTime&)> frameTick_;
    std::function<void()> alarmsTick_;
    QTimer* frame_;
    SchedulerTimer* scheduler_;
};

} // namespace vexlo
