// SPDX-License-Identifier: MIT

#include "app/ClockStartup.h"

#include "app/ClockSettings.h"
#include "render/ClockPalette.h"
#include "render/DialGeometry.h"
#include "render/FacePainter.h"
#include "state/ClockState.h"

namespace vexlo {

// Fills a ClockState in two stages: first the values read or computed from the settings file, then
// the picture and face bitmaps. PrepareClockFace takes the picture's path from the settings
// PrepareClockState loaded, so it must run second. This overload reads and saves at one path.
void PrepareClockState(ClockState& state, const QString& settingsPath)
{
    PrepareClockState(state, SettingsLocation{settingsPath, settingsPath});
}

void PrepareClockState(ClockState& state, const SettingsLocation& location)
{
    state.SettingsChangeCount = 0;
    BuildAngleTables(state.AngleTables);
    state.SettingsPath = location.writePath;
    // Loaded before the palette and geometry, which are computed from its COULEUR and SIZE.
    state.ClockSettings = LoadClockSettings(location.readPath);
    BuildClockPalette(state.ClockSettings.COULEUR, state.ClockPalette);
    state.DialGeometry = ComputeDialGeometry(state.ClockSettings.SIZE);
    state.UpcomingAlarmMarkers.MarkerCount = 0;
    state.TimeRangeTable.RangeCount = 0;
}

bool PrepareClockFace(ClockState& state, const MessageReporter& report, const QDate& today)
{
    state.PictureBitmap = QImage();
    // Copied first, because BITMAP is cleared below on failure and the path would be lost.
    const QString stored = state.ClockSettings.BITMAP;
    // Start-up goes on with the gradient face whatever the picture did.
    const bool pictureInUse =
        LoadPictureReportingFailures(state.ClockSettings.BITMAP, state.PictureBitmap, state.ClockSettings.BITMAP, report);
    state.UnshownPicturePath = pictureInUse ? QString() : stored;
    if (!pictureInUse) {
        state.ClockSettings.BITMAP.clear();
        state.PictureBitmap = QImage(8, 8, QImage::Format_RGB32);
        state.PictureBitmap.fill(Qt::white);
    }
    // Follows the clearing above, so it is empty when no picture is in use.
    state.PictureBitmapPath = state.ClockSettings.BITMAP;
    PrepareFaceBitmaps(state, pictureInUse, false, today);
    return pictureInUse;
}

} // namespace vexlo
