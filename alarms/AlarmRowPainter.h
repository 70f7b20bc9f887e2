// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace vexlo {

class Canvas;

// Where the alarm list's columns stand, taken from its header panels: the
// left edge of the date, time, alarm and description headers and the widths
// of the time and alarm headers.
struct AlarmListColumns {
    int dateLeft = 1;
    int timeLeft = 53;
    int timeWidth = 40;
    int alarmLeft = 93;
    int alarmWidth = 60;
    int descriptionLeft = 153;
};

// Draws the row of one stored alarm line: date "15-03-24", time "09h30", a
// frame in the alarm's colour holding its warning "- 5mn", the tick picture
// when the alarm has fired, the description, then the grid lines. Texts are
// drawn opaque in the canvas's brush and font colours, which the caller sets
// for a plain or a selected row; nothing else of the row is filled.
void PaintAlarmRow(Canvas& canvas, const QString& line, const QRect& row, const AlarmListColumns& columns,
                   const QImage& tick);

} // namespace vexlo
