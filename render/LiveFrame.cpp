// SPDX-License-Identifier: MIT

#include "render/LiveFrame.h"

#include "platform/Canvas.h"
#include "render/FacePainter.h"
#include "render/ImageCopy.h"
#include "state/ClockState.h"

#include <QtMath>

#include <algorithm>

namespace vexlo {

void LiveFrame::FacePainted(const ClockState& state, const QDate& date)
{
    faceDate_ = date;
    faceKey_ = state.FaceBitmap.cacheKey();
}

void LiveFrame::FaceChanged()
{
    faceDate_ = QDate();
    faceKey_ = 0;
}

bool LiveFrame::faceIsCurrent(const ClockState& state, const QDate& date) const
{
    // Any painting of the face, here or elsewhere, changes its cache key.
    return faceDate_.isValid() && faceDate_ == date && faceKey_ == state.FaceBitmap.cacheKey();
}

void LiveFrame::drawRanges(const ClockState& state, std::vector<FrameOverlay> ranges)
{
    ranges_.clear();
    if (ranges.empty()) {
        // Nothing to draw over the face: the underlay shares its pixels
        // rather than holding a copy of them.
        underlay_ = state.FaceBitmap;
        return;
    }
    CopyPixels(state.FaceBitmap, underlay_);
    Canvas canvas(underlay_);
    for (FrameOverlay& range : ranges) {
        DrawOverlay(canvas, state, range);
        ranges_.push_back({std::move(range), canvas.TakeTouched()});
    }
}

QRegion LiveFrame::Compose(ClockState& state, const QDateTime& now)
{
    bool whole = false;
    if (!faceIsCurrent(state, now.date())) {
        RepaintFace(state, now.date());
        FacePainted(state, now.date());
        whole = true;
    }
    QImage& frame = state.FrameBitmap;
    if (frame.cacheKey() != frameKey_ || frame.size() != state.FaceBitmap.size())
        whole = true;

    // The ranges come first in the list: they lie under everything else.
    std::vector<FrameOverlay> overlays = FrameOverlays(state, now.time());
    const auto above = std::find_if(overlays.begin(), overlays.end(), [](const FrameOverlay& o) {
        return o.kind != FrameOverlay::Kind::TimeRange;
    });
    std::vector<FrameOverlay> ranges(overlays.begin(), above);
    const bool sameRanges = !whole && std::equal(ranges.begin(), ranges.end(), ranges_.begin(), ranges_.end(),
                                                 [](const FrameOverlay& o, const Drawn& d) { return o == d.overlay; });
    if (!sameRanges)
        drawRanges(state, std::move(ranges));

    if (whole) {
        CopyPixels(underlay_, frame);
    } else {
        // New ranges: what the old ones covered is put back as well.
        for (const Drawn& d : drawn_)
            if (!sameRanges || d.overlay.kind != FrameOverlay::Kind::TimeRange)
                CopyPixels(underlay_, frame, d.area);
        if (!sameRanges)
            for (const Drawn& d : ranges_)
                CopyPixels(underlay_, frame, d.area);
    }

    std::vector<Drawn> drawn = ranges_;
    {
        Canvas canvas(frame);
        for (auto o = above; o != overlays.end(); ++o) {
            DrawOverlay(canvas, state, *o);
            drawn.push_back({*o, canvas.TakeTouched()});
        }
    }
    frameKey_ = frame.cacheKey();
    const QRegion changed = inLogicalPixels(whole ? QRegion(frame.rect()) : changedArea(state, drawn_, drawn),
                                            frame.devicePixelRatio());
    drawn_ = std::move(drawn);
    return changed;
}

// The area, given in a frame's own pixels, in the logical pixels a window
// repaints: every logical pixel any of them touches.
QRegion LiveFrame::inLogicalPixels(const QRegion& area, qreal ratio)
{
    if (ratio == 1.0)
        return area;
    QRegion logical;
    for (const QRect& r : area) {
        const int left = qFloor(r.left() / ratio), top = qFloor(r.top() / ratio);
        const int right = qCeil((r.right() + 1) / ratio), bottom = qCeil((r.bottom() + 1) / ratio);
        logical += QRect(left, top, right - left, bottom - top);
    }
    return logical;
}

// A pixel can change only where a drawing that differs from the one at the
// same place in the list lay before or lies now: elsewhere the same drawings
// cover it, in the same order, over the same face.
QRegion LiveFrame::changedArea(const ClockState& state, const std::vector<Drawn>& before,
                               const std::vector<Drawn>& after)
{
    QRegion changed;
    const std::size_t count = std::max(before.size(), after.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Drawn* b = i < before.size() ? &before[i] : nullptr;
        const Drawn* a = i < after.size() ? &after[i] : nullptr;
        if (a && b && a->area == b->area && DrawsTheSame(state, a->overlay, b->overlay))
            continue;
        if (b)
            changed += b->area;
        if (a)
            changed += a->area;
    }
    return changed;
}

} // namespace vexlo
