// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <cstdint>

struct xcb_connection_t;

namespace vexlo {

// Sends pixels of an image straight into an X11 window, past the toolkit's
// backing store. An image moved into memory the server shares (Share) costs
// a request of a few bytes a rectangle and no copy at all; any other goes
// inline, in bands of rows that fit a request.
//
// Whoever pushes answers for what the window shows from then on, and must
// repaint through the toolkit when the server loses the window's pixels (an
// expose), since the toolkit's own copy is then out of date.
class X11FramePush {
public:
    X11FramePush();
    ~X11FramePush();
    X11FramePush(const X11FramePush&) = delete;
    X11FramePush& operator=(const X11FramePush&) = delete;

    // Moves a 32-bit image into a segment shared with the X server, pixels
    // and pixel ratio unchanged; the segment goes with the last copy of the
    // image. False, with the image untouched, where the program does not run
    // on X11 or the server cannot share memory with it (it runs on another
    // machine), which is then not asked again.
    bool Share(QImage& image);
    // The image is the one last shared, its pixels still in the segment.
    bool Shared(const QImage& image) const;

    // Puts the given rectangles of image (32-bit pixels, in its own pixels)
    // into the window, each moved by offset, and sends them on their way.
    // False, with nothing sent, where the program does not run on X11 or the
    // window takes another pixel layout than the image's: the caller then
    // paints through the toolkit.
    bool Push(quintptr window, const QImage& image, const QList<QRect>& sources, const QPoint& offset);
    // The window takes premultiplied pixels with an alpha channel (a depth of
    // 32) in the image's layout; false where the program does not run on X11.
    bool TakesAlpha(quintptr window);

private:
    void putInline(const QImage& image, const QRect& area, const QPoint& target);
    void putShared(const QImage& image, const QRect& area, const QPoint& target);
    bool ready(quintptr window);
    bool learnWindow(quintptr window);
    void detachSegment();

    // The program's connection to its X server, null on another system.
    xcb_connection_t* connection_;
    quintptr window_ = 0;
    bool usable_ = false;
    uint32_t gc_ = 0;
    uint8_t depth_ = 0;
    // The shared segment: its server id and its first pixel here.
    uint32_t segment_ = 0;
    const uchar* shared_ = nullptr;
    qint64 sharedSerial_ = 0;
    bool sharingFailed_ = false;
};

} // namespace vexlo
