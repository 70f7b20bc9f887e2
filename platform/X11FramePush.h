// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <cstdint>

namespace vexlo {

// Sends pixels of an image straight into an X11 window, past the toolkit's
// backing store. Where the server shares memory with the program, the pixels
// go through a segment the size of the image and each rectangle costs a
// request of a few bytes; elsewhere they go inline, in bands of rows that fit
// a request. Whoever pushes answers for what the window shows from then on, and
// must repaint through the toolkit when the server loses the window's pixels
// (an expose), since the toolkit's own copy is then out of date.
class X11FramePush {
public:
    X11FramePush() = default;
    ~X11FramePush();
    X11FramePush(const X11FramePush&) = delete;
    X11FramePush& operator=(const X11FramePush&) = delete;

    // Puts the given rectangles of image (32-bit pixels, in its own pixels)
    // into the window, each moved by offset, and sends them on their way.
    // False, with nothing sent, where the program does not run on X11 or the
    // window takes another pixel layout than the image's: the caller then
    // paints through the toolkit.
    bool Push(quintptr window, const QImage& image, const QList<QRect>& sources, const QPoint& offset);

private:
    void put(const QImage& image, const QRect& source, const QPoint& target);
    void putShared(const QImage& image, const QRect& area, const QPoint& target);
    bool ready(quintptr window);
    bool learnWindow(quintptr window);
    // A shared segment holding an image of this size, made when first
    // needed; false where the server cannot share one.
    bool sharedFor(const QSize& size);
    void dropShared();

    quintptr window_ = 0;
    bool usable_ = false;
    uint32_t gc_ = 0;
    uint8_t depth_ = 0;
    // The shared segment: its server id, its memory here, the image size it
    // holds; tried once per window.
    uint32_t segment_ = 0;
    uchar* shared_ = nullptr;
    QSize sharedSize_;
    bool sharingFailed_ = false;
};

} // namespace vexlo
