// SPDX-License-Identifier: MIT

#pragma once

#include "state/TimeRangeTable.h"
#include "state/UpcomingAlarmMarkers.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vexlo {

struct SnapshotOptions {
    QString iniPath; // empty: the defaults, as with a missing settings file
    QDateTime at;
    QString framePath;
    // Device pixels per logical pixel, as on a high-density screen.
    qreal scale = 1.0;
    QString facePath; // empty: the face is not written
    TimeRangeList ranges;
    UpcomingAlarmMarkerList markers;
};

// Reads the command line (without the program name). On a bad argument,
// answers nothing and sets error to a message for the user.
std::optional<SnapshotOptions> ParseSnapshotArguments(const QStringList& arguments, QString& error);

QString SnapshotUsage();

} // namespace vexlo
