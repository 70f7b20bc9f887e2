#pragma once

#include "alarms/Talarm.h"
#include "alarms/UpcomingAlarmMarkers.h"
#include "app/ClockSettings.h"
#include "platform/PaletteTable.h"
#include "ranges/TimeRangeTable.h"
#include "render/DialGeometry.h"

#include <QImage>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <memory>

namespace vexlo {

// Everything the clock window shares with its dialogs and painters for the
// whole run. The main window owns one; tests and tools build their own.
struct ClockState {
    ClockSettingsRecord ClockSettings;
    std::int32_t SettingsChangeCount = 0;
    QString SettingsPath;

    DialGeometryValues DialGeometry;
    AngleTableSet AngleTables;
    PaletteTable ClockPalette{};

    QImage FaceBitmap;
    QImage FrameBitmap;
    QImage PictureBitmap;
    // The face as prepared before any painting: the picture placed in its
    // square, or blank for a gradient face. Each repaint starts from it.
    QImage FaceBackground;
    // True when ClockPalette is attached to FaceBitmap (gradient face).
    bool FacePaletteAttached = false;

    std::unique_ptr<Talarm> EditAlarm;
    std::unique_ptr<Talarm> ScanAlarm;
    UpcomingAlarmMarkerList UpcomingAlarmMarkers;
    TimeRangeList TimeRangeTable;

    // Day and month names for the texts the clock builds.
    QLocale Locale = QLocale::system();
};

} // namespace vexlo
