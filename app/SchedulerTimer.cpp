// SPDX-License-Identifier: MIT

#include "app/SchedulerTimer.h"

#include <QTimer>

namespace vexlo {

namespace {
// 2000 / 1000 gives 2, which holds as long as frameTick is called once a second.
constexpr int FrameTicksPerTimeout = SchedulerTimer::IntervalMs / 1000;
} // namespace

SchedulerTimer::SchedulerTimer(QObject* parent) : QObject(parent), own_(new QTimer(this))
{
    own_->setTimerType(Qt::PreciseTimer);
    own_->setInterval(IntervalMs);
    connect(own_, &QTimer::timeout, this, &SchedulerTimer::timeout);
}

void SchedulerTimer::start()
{
    active_ = true;
    ticks_ = 0;
    followFrameTimer();
}

void SchedulerTimer::stop()
{
    active_ = false;
    own_->stop();
}

void SchedulerTimer::frameTick()
{
    if (!active_ || !frameTimerRuns_)
        return;
    if (++ticks_ < FrameTicksPerTimeout)
        return;
    ticks_ = 0;
    emit timeout();
}

void SchedulerTimer::frameTimerRunning(bool running)
{
    // A repeated report must change nothing: going on would clear a tick already counted, or start
    // own_'s two seconds again.
    if (running == frameTimerRuns_)
        return;
    frameTimerRuns_ = running;
    if (active_) {
        // The part of the wait already spent is dropped when the source changes, so that timeout
        // comes late, by less than one full interval.
        ticks_ = 0;
        followFrameTimer();
    }
}

void SchedulerTimer::followFrameTimer()
{
    if (active_ && !frameTimerRuns_)
        own_->start();
    else
        own_->stop();
}

} // namespace vexlo
