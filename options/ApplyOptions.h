// SPDX-License-Identifier: MIT

#pragma once

#include "state/FaceKind.h"

#include <QDate>
#include <QString>

namespace vexlo {

struct ClockState;

// What the options dialog holds when the options are applied.
struct OptionsChoice {
    FaceKind faceKind = FaceKind::Gradient;
    int datePosition = 1; // 0 none, 1 bottom, 2 top, 3 right
    QString sizeText;     // the size box's text as it stands
};

// The diameter a size box text gives: its whole number, or the smallest size
// when it is not one, kept within the sizes the dialog offers.
int ClockSizeFromText(const QString& text);

// Side of the clock window for a diameter once options have been applied.
int AppliedWindowSide(int size);

// Takes the choices into the settings and prepares the face again at the new
// size: a picture face places PictureBitmap whatever it holds; a gradient
// face rebuilds the palette and forgets the picture path.
void ApplyOptionsToClock(ClockState& state, const OptionsChoice& choice, const QDate& today);

} // namespace vexlo
