// SPDX-License-Identifier: MIT

#pragma once

#include "platform/time/DateLocale.h"
#include "platform/paint/PaletteTable.h"
#include "state/ClockSettingsRecord.h"
#include "state/DialTables.h"
#include "state/TimeRangeTable.h"
#include "state/UpcomingAlarmMarkers.h"

#include <QImage>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <memory>

namespace vexlo {

class AlarmStore;
class Talarm;

// Everything the clock window shares with its dialogs and painters for the
// whole run. The main window owns one; tests and tools build their own.
struct ClockState {
    ClockState();
    ~ClockState();
    ClockState(ClockState&&) noexcept;
    ClockState& operator=(ClockState&&) noexcept;

    ClockSettingsRecord ClockSettings;
    std::int32_t SettingsChangeCount = 0;
    // The file a save writes; start-up may have read another one.
    QString SettingsPath;

    DialGeometryValues DialGeometry;
    AngleTableSet AngleTables;
    PaletteTable ClockPalette{};

    // Device pixels per logical pixel of the screen the clock is shown on: the
    // face and the frame are made at that many pixels for each of the
    // geometry's, so they stay sharp on high-density screens.
    qreal PixelRatio = 1.0;
    // The opacity (50 to 255) the clock returns to when the pointer leaves
    // it, as the options dialog's slider last set it; not kept in the file.
    int ChosenOpacity = 255;
    QImage FaceBitmap;
    QImage FrameBitmap;
    QImage PictureBitmap;
    // The file PictureBitmap was loaded from; empty while it holds the
    // placeholder. A picture face applied without a new choice names it again.
    QString PictureBitmapPath;
    // The BITMAP read at start when its picture could not be shown (a
    // removable drive not plugged in, a file refused): saved in its place
    // while no other picture is chosen, so the picture comes back at a start
    // where it can be shown again. Forgotten once the user picks a face.
    QString UnshownPicturePath;
    // The face as prepared before any painting, the picture placed in its
    // square: each repaint starts from it. Null for a gradient face, whose
    // repaints start from white.
    QImage FaceBackground;
    // True when ClockPalette is attached to FaceBitmap (gradient face).
    bool FacePaletteAttached = false;

    // The editor's and the scheduler's records: never one shared instance,
    // since the scheduler runs while the editor is open.
    std::unique_ptr<Talarm> EditAlarm;
    std::unique_ptr<Talarm> ScanAlarm;
    // Every alarm of the run; exists from start-up, shown by the alarm list.
    std::unique_ptr<AlarmStore> Alarms;
    UpcomingAlarmMarkerList UpcomingAlarmMarkers;
    TimeRangeList TimeRangeTable;

    // Day and month names for the texts the clock builds.
    QLocale Locale = DateNamesLocale();
};

} // namespace vexlo
