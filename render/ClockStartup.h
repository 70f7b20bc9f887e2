// SPDX-License-Identifier: MIT

#pragma once

#include "platform/picture/PictureLoader.h"
#include "state/ClockSettingsRecord.h"

#include <QDate>
#include <QString>

namespace vexlo {

struct ClockState;
struct SettingsLocation;

// What start-up is given: the settings as the settings file holds them (or the
// defaults), the file a save writes, the device pixel ratio the face is drawn
// at, the day the face shows, and where a picture that cannot be shown is
// reported.
struct ClockStartup {
    ClockSettingsRecord settings;
    QString settingsPath;
    qreal pixelRatio = 1.0;
    QDate today;
    MessageReporter report = [](const QString&) {};
};

// The settings read from location.readPath, to be saved to location.writePath.
ClockStartup StartupFromSettingsFile(const SettingsLocation& location);

// Everything the clock's state needs before its window shows, with no window
// involved: angle tables, settings, palette, the alarm records, geometry, empty
// markers and ranges, the stored picture, the face bitmaps and the first
// painting of the face. The program, the snapshot tool and the tests all start
// here, so what they show cannot drift apart. Answers whether a picture face is
// shown. A stored picture that cannot be shown leaves the gradient face, its
// path kept in UnshownPicturePath for saving.
bool PrepareClock(ClockState& state, const ClockStartup& startup);

} // namespace vexlo
