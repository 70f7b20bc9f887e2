// SPDX-License-Identifier: MIT

#pragma once

#include <QDate>
#include <QLocale>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace vexlo {

struct ClockState;
struct DialGeometryValues;

// " " + short day name + " " + day of the month + " ", cut to 20 characters,
// with the day name's first letter made a capital when it is a to z.
QString FaceDateText(const QDate& date, const QLocale& locale);

// The font families the face is drawn in: the numerals' and date's, and the
// one a canvas starts with.
QStringList FaceFontFamilies();

// Font sizes in points of the numerals and of the date for a diameter.
int NumeralFontPoints(int size);
int DateFontPoints(int size);

// Top-left corner of the date text of half-width w2 and half-height h2 for
// the date position (1 bottom, 2 top, 3 right).
QPoint DateAnchor(const DialGeometryValues& geometry, int datePosition, int w2, int h2);

// (Re)creates FaceBitmap and FrameBitmap for the current SIZE, places the
// picture or attaches the palette, keeps that clean face, and paints it.
void PrepareFaceBitmaps(ClockState& state, bool pictureInUse, bool rebuildPalette, const QDate& today);

// Paints the static face onto FaceBitmap.
void PaintFace(ClockState& state, const QDate& today);

// Repaints the face from the clean face kept by PrepareFaceBitmaps, so every
// painting for the same date is the same.
void RepaintFace(ClockState& state, const QDate& today);

} // namespace vexlo
