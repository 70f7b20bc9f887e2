// SPDX-License-Identifier: MIT

#include "app/FramePresenter.h"

#include "app/ClockShape.h"
#include "app/FadedDisc.h"
#include "platform/paint/PaintBands.h"
#include "state/ClockState.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace vexlo {

FramePresenter::FramePresenter(QWidget& window, QWidget& disc, ClockState& state, ClockShape& shape)
    : window_(window),
      disc_(disc),
      state_(state),
      shape_(shape)
{
    // The toolkit paints every frame when this is "0": a way round a server
    // that shows pushed frames wrongly, and the measure of what pushing saves.
    directPaint_ = qEnvironmentVariable("VEXLO_DIRECT_PAINT") != QLatin1String("0");
}

void FramePresenter::facePainted(const QDate& today)
{
    liveFrame_.FacePainted(state_, today);
}

void FramePresenter::faceChanged()
{
    liveFrame_.FaceChanged();
}

void FramePresenter::present(const QDateTime& now)
{
    const QRegion changed = liveFrame_.Compose(state_, now);
    if (changed.isEmpty())
        return;
    // Painted at once rather than posted: no second wake-up of the event loop
    // for each tick.
    if (!push(changed))
        disc_.repaint(changed);
}

bool FramePresenter::push(const QRegion& changed)
{
    // On X11 the changed pixels go straight to the server, which costs far
    // less each second than the toolkit's repaint: its backing store, its
    // copy of that on the server, then a copy from there to the window (and,
    // under a compositor, its whole repaint of the window's changes).
    if (!directPaint_)
        return false;
    const QWindow* window = window_.windowHandle();
    if (!window || !window->isExposed())
        return false;
    const qreal ratio = state_.FrameBitmap.devicePixelRatio();
    const int scale = qRound(ratio);
    if (scale < 1 || !qFuzzyCompare(ratio, qreal(scale)) || !qFuzzyCompare(ratio, state_.PixelRatio))
        return false;
    QList<QRect> pixels;
    pixels.reserve(changed.rectCount());
    for (const QRect& r : changed)
        pixels.append(QRect(r.topLeft() * scale, r.size() * scale));
    const QPoint offset = disc_.mapTo(&window_, QPoint()) * scale;
    const quintptr id = window_.winId();
    if (shape_.regionShaped()) {
        // A window cut to the disc by its region shows the frame's own
        // pixels, drawn straight into memory the server reads from once moved
        // there (again after each new face or size).
        if (!framePush_.Shared(state_.FrameBitmap))
            framePush_.Share(state_.FrameBitmap);
        return framePush_.Push(id, state_.FrameBitmap, pixels, offset);
    }
    // Blended through its alpha, the window takes the frame cut to the soft
    // disc and faded, composed here band by band as the toolkit would, into
    // memory shared with the server; a window without an alpha channel is
    // left to the toolkit.
    if (!framePush_.TakesAlpha(id))
        return false;
    const QImage& frame = state_.FrameBitmap;
    if (faded_.size() != frame.size()) {
        faded_ = QImage(frame.size(), QImage::Format_ARGB32_Premultiplied);
        faded_.fill(Qt::transparent);
    }
    if (!framePush_.Shared(faded_))
        framePush_.Share(faded_);
    QRegion pixelArea;
    for (const QRect& r : pixels)
        pixelArea += r;
    ComposeFadedDisc(faded_, frame, shape_.discCoverage(frame), shape_.paintedOpacity(), PaintBands(pixelArea, 1.0));
    return framePush_.Push(id, faded_, pixels, offset);
}

void FramePresenter::paint(QPainter& painter, const QRegion& area)
{
    const QImage& frame = state_.FrameBitmap;
    const qreal ratio = frame.devicePixelRatio();
    const QList<QRect> bands = PaintBands(area, ratio);
    if (shape_.regionShaped()) {
        // One plain copy per rectangle keeps the image drawing on its fast path.
        for (const QRect& r : bands)
            if (ratio == 1.0)
                painter.drawImage(r.topLeft(), frame, r);
            else
                painter.drawImage(QRectF(r), frame, BandPixels(r, ratio));
        return;
    }
    // Per-pixel alpha: the window starts each paint transparent, so the
    // corners show what lies behind.
    PaintFadedDisc(painter, frame, shape_.discCoverage(frame), shape_.paintedOpacity(), bands, ratio);
}

} // namespace vexlo
