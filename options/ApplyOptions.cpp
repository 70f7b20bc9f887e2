// SPDX-License-Identifier: MIT

#include "options/ApplyOptions.h"

#include "render/DialGeometry.h"
#include "render/FacePainter.h"
#include "state/ClockState.h"

#include <algorithm>

namespace vexlo {

namespace {
// Room the window keeps beyond the disc after options are applied.
constexpr int AppliedWindowMargin = 8;
} // namespace

int ClockSizeFromText(const QString& text)
{
    bool isNumber = false;
    const int size = text.trimmed().toInt(&isNumber);
    if (!isNumber)
        return MinimumClockSize;
    return std::clamp(size, MinimumClockSize, MaximumClockSize);
}

int AppliedWindowSide(int size)
{
    return size + AppliedWindowMargin;
}

void ApplyOptionsToClock(ClockState& state, const OptionsChoice& choice, const QDate& today)
{
    ClockSettingsRecord& settings = state.ClockSettings;
    settings.FOND = choice.faceKind;
    settings.DATE = choice.datePosition;
    settings.SIZE = ClockSizeFromText(choice.sizeText);
    state.DialGeometry = ComputeDialGeometry(settings.SIZE);
    // Back from the gradient face to the picture it still holds: the picture
    // shown must also be the one saved, or the next start would lose it.
    if (settings.FOND == FaceKind::Picture && settings.BITMAP.isEmpty())
        settings.BITMAP = state.PictureBitmapPath;
    PrepareFaceBitmaps(state, settings.FOND == FaceKind::Picture, true, today);
}

} // namespace vexlo
