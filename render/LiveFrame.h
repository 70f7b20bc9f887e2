// SPDX-License-Identifier: MIT

#pragma once

#include "render/FrameComposer.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QRegion>

#include <vector>

namespace vexlo {

struct ClockState;

// Keeps FrameBitmap showing the current second for as little work as each
// change needs, and answers which part of it changed since the last frame.
//
// Every frame it leaves is pixel for pixel the frame ComposeFrame makes from
// scratch. The time ranges, which seldom change, are kept drawn over a copy of
// the face; each second only the areas the previous markers and hands drew
// over are put back from that copy before the new ones are drawn. The face is
// painted again when the date it shows changes (whatever second the clock
// reads then) or when it is no longer the face this frame last saw.
class LiveFrame {
public:
    // The face in state has just been painted for this date, as start-up does:
    // no need to paint it again for the next frame.
    void FacePainted(const ClockState& state, const QDate& date);

    // The face or its settings changed (options applied): the next frame
    // paints the face again and counts as changed all over.
    void FaceChanged();

    // Brings FrameBitmap to the given moment; answers the area of the frame,
    // in logical pixels, whose pixels may differ from the previous one (all of it the first time,
    // after a new face, or when FrameBitmap was replaced).
    QRegion Compose(ClockState& state, const QDateTime& now);

private:
    struct Drawn {
        FrameOverlay overlay;
        QRect area;
    };

    bool faceIsCurrent(const ClockState& state, const QDate& date) const;
    void drawOnlyWhatChanged(const ClockState& state, QImage& frame, std::vector<FrameOverlay>::const_iterator from,
                             std::vector<FrameOverlay>::const_iterator to, std::vector<Drawn>& drawn) const;
    void drawRanges(const ClockState& state, std::vector<FrameOverlay> ranges);
    static QRegion inLogicalPixels(const QRegion& area, qreal ratio);
    static QRegion changedArea(const ClockState& state, const std::vector<Drawn>& before,
                               const std::vector<Drawn>& after);

    // The face with the time ranges drawn over it, and those ranges.
    QImage underlay_;
    std::vector<Drawn> ranges_;
    // Everything the frame shows over the face: the ranges, then the rest.
    std::vector<Drawn> drawn_;
    QDate faceDate_;
    qint64 faceKey_ = 0;
    qint64 frameKey_ = 0;
};

} // namespace vexlo
