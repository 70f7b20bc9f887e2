#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace vexlo {

struct ClockState;

// " " + short day name + " " + day of the month + " ", cut to 20 characters,
// with the day name's first letter made a capital when it is a to z.
QString FaceDateText(const QDate& date, const QLocale& locale);

// (Re)creates FaceBitmap and FrameBitmap for the current SIZE, places the
// picture or attaches the palette, keeps that clean face, and paints it.
void PrepareFaceBitmaps(ClockState& state, bool pictureInUse, bool rebuildPalette, const QDate& today);

// Paints the static face onto FaceBitmap.
void PaintFace(ClockState& state, const QDate& today);

// Repaints the face from the clean face kept by PrepareFaceBitmaps, so every
// painting for the same date is the same.
void RepaintFace(ClockState& state, const QDate& today);

} // namespace vexlo
