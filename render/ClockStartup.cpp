// SPDX-License-Identifier: MIT

#include "render/ClockStartup.h"

#include "render/ClockPalette.h"
#include "render/DialGeometry.h"
#include "render/FacePainter.h"
#include "state/ClockSettings.h"
#include "state/ClockState.h"
#include "state/SettingsLocation.h"

namespace vexlo {

namespace {

// Takes a clock's state from loaded settings to a first painted face. The steps run in a fixed
// order: the settings are copied in and the tables, palette and geometry derived from them, then
// the stored picture is loaded, and its success decides which kind of face PrepareFaceBitmaps
// builds. All steps share the one ClockState, and the later ones read what the earlier ones wrote
// there.
void prepareSettings(ClockState& state, const ClockStartup& startup)
{
    state.SettingsChangeCount = 0;
    BuildAngleTables(state.AngleTables);
    state.SettingsPath = startup.settingsPath;
    state.ClockSettings = startup.settings;
    BuildClockPalette(state.ClockSettings.COULEUR, state.ClockPalette);
    state.DialGeometry = ComputeDialGeometry(state.ClockSettings.SIZE);
    state.UpcomingAlarmMarkers.MarkerCount = 0;
    state.TimeRangeTable.RangeCount = 0;
    state.PixelRatio = startup.pixelRatio;
}

bool preparePicture(ClockState& state, const MessageReporter& report)
{
    state.PictureBitmap = QImage();
    // Copied first, because BITMAP is cleared below when no picture is in use and the path must
    // still reach UnshownPicturePath.
    const QString stored = state.ClockSettings.BITMAP;
    // Start-up goes on with the gradient face whatever the picture did.
    const bool pictureInUse = LoadPictureReportingFailures(state.ClockSettings.BITMAP, state.PictureBitmap,
                                                           state.ClockSettings.BITMAP, report);
    state.UnshownPicturePath = pictureInUse ? QString() : stored;
    if (!pictureInUse) {
        // The gradient face still reads a picture bitmap; a small white one stands in.
        state.ClockSettings.BITMAP.clear();
        state.PictureBitmap = QImage(8, 8, QImage::Format_RGB32);
        state.PictureBitmap.fill(Qt::white);
    }
    // Set after the possible clearing, so it is empty for a gradient face.
    state.PictureBitmapPath = state.ClockSettings.BITMAP;
    return pictureInUse;
}

} // namespace

ClockStartup StartupFromSettingsFile(const SettingsLocation& location)
{
    // The pixel ratio, day and reporter keep their defaults here: 1.0, a null date and a reporter
    // that does nothing.
    ClockStartup startup;
    startup.settings = LoadClockSettings(location.readPath);
    startup.settingsPath = location.writePath;
    return startup;
}

bool PrepareClock(ClockState& state, const ClockStartup& startup)
{
    prepareSettings(state, startup);
    const bool pictureInUse = preparePicture(state, startup.report);
    // The palette needs no rebuilding, as prepareSettings has just built it from the same colours.
    PrepareFaceBitmaps(state, pictureInUse, false, startup.today);
    return pictureInUse;
}

} // namespace vexlo
