#include "render/LiveFrame.h"

#include "platform/Canvas.h"
#include "render/FacePainter.h"
#include "render/ImageCopy.h"
#include "state/ClockState.h"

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

QRegion LiveFrame::Compose(ClockState& state, const QDateTime& now)
{
    bool whole = false;
    if (!faceIsCurrent(state, now.date())) {
        RepaintFace(state, now.date());
        FacePainted(state, now.date());
        whole = true;
    }
    QImage& frame = state.FrameBitmap;
    if (whole || frame.cacheKey() != frameKey_ || frame.size() != state.FaceBitmap.size()) {
        CopyPixels(state.FaceBitmap, frame);
        drawn_.clear();
        whole = true;
    } else {
        for (const Drawn& d : drawn_)
            CopyPixels(state.FaceBitmap, frame, d.area);
    }

    std::vector<Drawn> drawn;
    {
        Canvas canvas(frame);
        for (const FrameOverlay& overlay : FrameOverlays(state, now.time())) {
            DrawOverlay(canvas, state, overlay);
            drawn.push_back({overlay, canvas.TakeTouched()});
        }
    }
    frameKey_ = frame.cacheKey();
    const QRegion changed = whole ? QRegion(frame.rect()) : changedArea(state, drawn_, drawn);
    drawn_ = std::move(drawn);
    return changed;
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
