// SPDX-License-Identifier: MIT

#pragma once

#include "app/AbstractSocket.h"

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace vexlo {

// One clock per settings file. The first clock started on a file holds a
// local socket name made from the file's path; a later start on the same
// file finds it, asks that clock to come forward and ends. The name is the
// kernel's (no file on disk), so it goes with the process that held it: a
// clock that crashed never blocks the next start. Only this user's programs
// are answered; every connection is closed as soon as it is accepted.
class SingleClock : public QObject {
    Q_OBJECT
public:
    explicit SingleClock(const QString& settingsPath, QObject* parent = nullptr);

    // False when another clock of this user runs on the same settings file;
    // it was asked to come forward.
    bool first() const { return first_; }

    // The socket name for a settings file: the same for every path that leads
    // to the same file, different for each user.
    static QString NameFor(const QString& settingsPath);

signals:
    // Another start on the same settings file asks to see this clock.
    void forwardRequested();

private:
    void answerCallers();

    UniqueFd listener_;
    QSocketNotifier* callers_ = nullptr;
    bool first_ = true;
};

} // namespace vexlo
