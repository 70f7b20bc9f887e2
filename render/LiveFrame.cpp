// SPDX-License-Identifier: MIT

#include "render/LiveFrame.h"

#include "platform/paint/Canvas.h"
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
    const auto above = std::find_if(overlays.begin(), overlays.end(),
                                    [](const FrameOverlay& o) { return o.kind != FrameOverlay::Kind::TimeRange; });
    std::vector<FrameOverlay> ranges(overlays.begin(), above);
    const bool sameRanges = !whole
                            && std::equal(ranges.begin(), ranges.end(), ranges_.begin(), ranges_.end(),
                                          [](const FrameOverlay& o, const Drawn& d) { return o == d.overlay; });
    if (!sameRanges)
        drawRanges(state, std::move(ranges));

    std::vector<Drawn> drawn = ranges_;
    if (!whole && sameRanges) {
        drawOnlyWhatChanged(state, frame, above, overlays.end(), drawn);
    } else {
        if (whole) {
            CopyPixels(underlay_, frame);
        } else {
            // New ranges: all the last frame drew is put back, and what the
            // new ranges cover.
            for (const Drawn& d : drawn_)
                CopyPixels(underlay_, frame, d.area);
            for (const Drawn& d : ranges_)
                CopyPixels(underlay_, frame, d.area);
        }
        Canvas canvas(frame);
        for (auto o = above; o != overlays.end(); ++o) {
            DrawOverlay(canvas, state, *o);
            drawn.push_back({*o, canvas.TakeTouched()});
        }
    }
    frameKey_ = frame.cacheKey();
    const QRegion changed =
        inLogicalPixels(whole ? QRegion(frame.rect()) : changedArea(state, drawn_, drawn), frame.devicePixelRatio());
    drawn_ = std::move(drawn);
    return changed;
}

// The ranges are those of the last frame: the drawings above them that draw
// the same as last time stay as they are, unless something put back or drawn
// anew lies under them. Everything that is drawn again is drawn in its order,
// so each pixel ends as a frame drawn from scratch would have it.
void LiveFrame::drawOnlyWhatChanged(const ClockState& state, QImage& frame,
                                    std::vector<FrameOverlay>::const_iterator from,
                                    std::vector<FrameOverlay>::const_iterator to, std::vector<Drawn>& drawn) const
{
    const std::size_t rangeCount = ranges_.size();
    const std::size_t before = drawn_.size() - rangeCount;
    const std::size_t after = static_cast<std::size_t>(to - from);
    // Which drawings stay the same, and the area the others covered, put
    // back from the face.
    std::vector<bool> same(after, false);
    QRegion dirty;
    for (std::size_t i = 0; i < std::max(before, after); ++i) {
        const Drawn* old = i < before ? &drawn_[rangeCount + i] : nullptr;
        if (old && i < after && DrawsTheSame(state, old->overlay, from[std::ptrdiff_t(i)]))
            same[i] = true;
        else if (old)
            dirty += old->area;
    }
    for (const QRect& r : dirty)
        CopyPixels(underlay_, frame, r);
    Canvas canvas(frame);
    for (std::size_t i = 0; i < after; ++i) {
        const FrameOverlay& o = from[std::ptrdiff_t(i)];
        if (same[i]) {
            // The same drawing: only where something was put back or drawn
            // anew over or under it is it needed again.
            const QRect& area = drawn_[rangeCount + i].area;
            if (dirty.intersects(area)) {
                canvas.SetClip(dirty.boundingRect());
                DrawOverlay(canvas, state, o);
                dirty += canvas.TakeTouched();
                canvas.ClearClip();
            }
            drawn.push_back({o, area});
            continue;
        }
        DrawOverlay(canvas, state, o);
        const QRect area = canvas.TakeTouched();
        dirty += area;
        drawn.push_back({o, area});
    }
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
