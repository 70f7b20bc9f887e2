// SPDX-License-Identifier: MIT

#pragma once

#include "platform/desktop/X11FramePush.h"
#include "render/LiveFrame.h"

#include <QImage>

class QDate;
class QDateTime;
class QPainter;
class QRegion;
class QWidget;

namespace vexlo {

class ClockShape;
struct ClockState;

// Puts the clock's frame on the screen: composes it each second, then sends
// what changed straight to the X server where the window allows, else has
// the disc widget paint it through the toolkit.
class FramePresenter {
public:
    // disc is the child of window that shows the frame.
    FramePresenter(QWidget& window, QWidget& disc, ClockState& state, ClockShape& shape);

    // The face was painted for the first time, for that date.
    void facePainted(const QDate& today);
    // The face was made again: the next frame is composed whole.
    void faceChanged();
    // Shows the frame of that moment; nothing when no pixel changed.
    void present(const QDateTime& now);
    // The disc widget's paint of that area of the frame.
    void paint(QPainter& painter, const QRegion& area);

private:
    // Sends the changed area of the frame straight to the window where the
    // window system allows; false when it must be repainted instead.
    bool push(const QRegion& changed);

    QWidget& window_;
    QWidget& disc_;
    ClockState& state_;
    ClockShape& shape_;
    LiveFrame liveFrame_;
    X11FramePush framePush_;
    // The frame as a window blended through its alpha shows it, composed in
    // the bands pushed.
    QImage faded_;
    bool directPaint_ = true;
};

} // namespace vexlo
