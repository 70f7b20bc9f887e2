// SPDX-License-Identifier: MIT

#include "app/ClockTimers.h"

#include "app/TickDelay.h"
#include "platform/time/Now.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QTimer>

#include <utility>

namespace vexlo {

ClockTimers::ClockTimers(std::function<void(const QDateTime& now)> frame, std::function<void()> alarms, QObject* parent)
    : QObject(parent),
      frameTick_(std::move(frame)),
      alarmsTick_(std::move(alarms)),
      frame_(new QTimer(this)),
      scheduler_(new SchedulerTimer(this))
{
    frame_->setTimerType(Qt::PreciseTimer);
    frame_->setInterval(300);
    connect(frame_, &QTimer::timeout, this, &ClockTimers::frameTimeout);
    connect(scheduler_, &SchedulerTimer::timeout, this, &ClockTimers::schedulerTimeout);
}

void ClockTimers::startFrames()
{
    frame_->start(TickDelay(Now::wallClock().time()));
    scheduler_->frameTimerRunning(true);
}

void ClockTimers::stopFrames()
{
    frame_->stop();
    scheduler_->frameTimerRunning(false);
}

void ClockTimers::startAll()
{
    startFrames();
    scheduler_->start();
}

void ClockTimers::stopAll()
{
    stopFrames();
    scheduler_->stop();
}

void ClockTimers::frameTimeout()
{
    // Read the time once: the next tick is scheduled from the same instant
    // the frame shows.
    const QDateTime now = Now::wallClock();
    if (const int interval = NextTickInterval(now.time(), frame_->interval()))
        frame_->start(interval);
    frameTick_(now);
    scheduler_->frameTick();
}

void ClockTimers::schedulerTimeout()
{
    // Off while an alarm's notification waits, so no second tick runs inside
    // this one; on again however the tick ends, so alarms never stop for good.
    scheduler_->stop();
    const auto rearm = qScopeGuard([this] { scheduler_->start(); });
    alarmsTick_();
}

} // namespace vexlo
