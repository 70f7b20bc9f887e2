// SPDX-License-Identifier: MIT

#include "app/ClockShape.h"

#include "platform/paint/Canvas.h"
#include "platform/paint/DiscRegions.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/desktop/X11WindowShape.h"
#include "state/ClockState.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace vexlo {

ClockShape::ClockShape(QWidget& window, QWidget& disc, const ClockState& state, WindowShaping shaping)
    : window_(window),
      disc_(disc),
      state_(state),
      shaping_(shaping)
{
}

void ClockShape::shape(int size, int side, const QPoint& topLeft)
{
    window_.setFixedSize(side, side);
    window_.move(topLeft);
    // On Wayland the region only limits where clicks land, which the disc
    // still wants. Under an X compositor the alpha makes the shape, and a
    // region a pixel wider than the disc keeps the soft edge whole while the
    // compositor's shadow follows the round shape rather than the square.
    if (regionShaped() || NativeWayland())
        window_.setMask(EllipseRegion(0, 0, size, size));
    else
        window_.setMask(QRegion(-1, -1, size + 2, size + 2, QRegion::Ellipse));
    disc_.setGeometry(0, 0, size, size);
    cutToDeviceDisc();
}

void ClockShape::cutToDeviceDisc()
{
    // Qt gives the X server the logical region scaled up, a rim of 2-pixel
    // steps at ratio 2, while the face is drawn at device pixels: the window
    // is cut to the disc the frame is drawn for. Qt sets its own region when
    // it makes the native window, so this follows each showing too.
    // Once cut so, it is cut so again at ratio 1 too (on a screen of another
    // ratio), where Qt would not send its unchanged region again.
    const qreal ratio = window_.devicePixelRatioF();
    if (!regionShaped() || (ratio == 1.0 && !cutAtDevicePixels_) || !window_.testAttribute(Qt::WA_WState_Created)
        || !RunsOnX11())
        return;
    cutAtDevicePixels_ = SetX11WindowShape(window_.winId(), DeviceDiscRegion(state_.ClockSettings.SIZE, ratio));
}

void ClockShape::setShaping(WindowShaping shaping)
{
    if (shaping == shaping_)
        return;
    shaping_ = shaping;
    shape(state_.ClockSettings.SIZE, window_.width(), window_.pos());
    // The fade goes over to the other means with the shaping.
    window_.setWindowOpacity(fadePainted() ? 1.0 : opacity_);
    disc_.update();
}

bool ClockShape::fadePainted() const
{
    // Wherever the disc is blended through its alpha, the fade is painted
    // into that alpha too: Wayland has no window opacity, and the X window
    // managers of some Wayland desktops (weston's, sway's XWayland) ignore
    // the opacity property, while a blended alpha shows on every one.
    return shaping_ != WindowShaping::Region;
}

void ClockShape::showAtOpacity(int alpha)
{
    opacity_ = alpha / 255.0;
    if (!fadePainted()) {
        window_.setWindowOpacity(opacity_);
        return;
    }
    disc_.update();
}

const QImage& ClockShape::discCoverage(const QImage& frame)
{
    if (discCoverage_.size() != frame.size() || discCoverage_.devicePixelRatio() != frame.devicePixelRatio()) {
        discCoverage_ = QImage(frame.size(), QImage::Format_ARGB32_Premultiplied);
        discCoverage_.fill(Qt::transparent);
        QPainter painter(&discCoverage_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(discCoverage_.rect()));
        painter.end();
        discCoverage_.setDevicePixelRatio(frame.devicePixelRatio());
    }
    return discCoverage_;
}

} // namespace vexlo
