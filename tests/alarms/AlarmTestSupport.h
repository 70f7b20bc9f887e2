// SPDX-License-Identifier: MIT

#pragma once

// Stores, clocks and notifications for driving the scheduler without windows.

#include "alarms/AlarmScheduler.h"
#include "platform/time/Now.h"
#include "state/AlarmStore.h"
#include "state/Talarm.h"
#include "StoreLines.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <vector>

namespace vexlo::testing {

struct AlarmFields {
    QDateTime at;
    int warning = 0;
    int colour = 0;
    QString description;
    bool active = true;
};

inline QString alarmLine(const AlarmFields& fields)
{
    Talarm alarm;
    alarm.SetDateTime(fields.at);
    alarm.Active = fields.active;
    alarm.ColourCode = fields.colour;
    alarm.WarningMinutes = fields.warning;
    alarm.Description = fields.description;
    return alarm.ToLine(255);
}

inline QDateTime moment(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The clock the scheduler reads, set by the test.
class TestClock {
public:
    explicit TestClock(const QDateTime& start) : now(start), override_([this] { return now; }) {}
    QDateTime now;

private:
    Now::Override override_;
};

// A notification that closes at once, recording what it showed and the store
// as it stood at that moment.
class RecordingNotification : public AlarmNotification {
public:
    struct Shown {
        QString text;
        QString description;
        QDateTime at;
        QStringList store;
    };

    explicit RecordingNotification(const AlarmStore& store) : store_(store) {}

    std::vector<Shown> shown;
    int broughtForward = 0;
    // The answer given to each notification; none asks for no repeat.
    std::function<SnoozeRequest(const Shown&)> answer;
    // Runs while the notification waits, before it answers.
    std::function<void()> whileShown;

    void bringClockForward() override { ++broughtForward; }

    SnoozeRequest show(const QString& alarmText, const QString& description) override
    {
        shown.push_back({alarmText, description, Now::current(), storeLines(store_)});
        if (whileShown)
            whileShown();
        return answer ? answer(shown.back()) : SnoozeRequest{false, 5};
    }

private:
    const AlarmStore& store_;
};

} // namespace vexlo::testing
