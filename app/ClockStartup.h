// SPDX-License-Identifier: MIT

#pragma once

#include "app/SettingsLocation.h"
#include "options/PictureLoader.h"

#include <QDate>
#include <QString>

namespace vexlo {

struct ClockState;

// The start-up steps that come before the window is sized: angle tables,
// settings, palette, the two alarm records, geometry, empty markers and ranges.
// The settings are read from location.readPath; SettingsPath is set to the
// file a save writes.
void PrepareClockState(ClockState& state, const SettingsLocation& location);
// The same with one file read and written.
void PrepareClockState(ClockState& state, const QString& settingsPath);

// The start-up steps that come after: the stored picture, then the face
// bitmaps and the first painting of the face. Answers whether a picture face
// is shown. A stored picture that cannot be shown leaves the gradient face,
// its path kept in UnshownPicturePath for saving.
bool PrepareClockFace(ClockState& state, const MessageReporter& report, const QDate& today);

} // namespace vexlo
