// SPDX-License-Identifier: MIT

#include "platform/desktop/X11FramePush.h"

#include "platform/desktop/X11Connection.h"
#include "platform/desktop/XcbReply.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

namespace vexlo {

namespace {

// The visual's layout is the image's own: 8 bits a channel in 32-bit pixels,
// red above green above blue, in the byte order of this machine.
bool sameLayout(const xcb_setup_t* setup, xcb_visualid_t visual, uint8_t depth)
{
    const int order = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != order)
        return false;
    bool format = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            format = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    if (!format)
        return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000
                           && v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
    return false;
}
} // namespace

X11FramePush::X11FramePush() : connection_(X11Connection()) {}

X11FramePush::~X11FramePush()
{
    // Asked again here, not kept: at the end the application, and with it the
    // connection, may be gone already.
    detachSegment();
    if (gc_)
        if (xcb_connection_t* connection = X11Connection())
            xcb_free_gc(connection, gc_);
}

void X11FramePush::detachSegment()
{
    // The server lets go of it; this side does when its last image goes.
    if (segment_)
        if (xcb_connection_t* connection = X11Connection())
            xcb_shm_detach(connection, segment_);
    segment_ = 0;
    shared_ = nullptr;
    sharedSerial_ = 0;
}

bool X11FramePush::Shared(const QImage& image) const
{
    // The same image data (its serial, the upper half of the cache key),
    // still on the same pixels: a copy made on writing would have moved.
    return shared_ && (image.cacheKey() >> 32) == sharedSerial_ && image.constBits() == shared_;
}

bool X11FramePush::Share(QImage& image)
{
    xcb_connection_t* connection = connection_;
    if (sharingFailed_ || !connection || image.depth() != 32 || image.isNull())
        return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    const qsizetype stride = qsizetype(image.width()) * 4;
    const std::size_t bytes = std::size_t(stride) * std::size_t(image.height());
    const int id = extension && extension->present ? shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600) : -1;
    void* memory = id == -1 ? reinterpret_cast<void*>(-1) : shmat(id, nullptr, 0);
    const bool mapped = memory != reinterpret_cast<void*>(-1);
    // The server must be able to reach the segment (it runs on this machine,
    // under a user allowed to): asked once, and the answer awaited.
    const uint32_t segment = mapped ? xcb_generate_id(connection) : 0;
    const XcbReply<xcb_generic_error_t> error(
        mapped ? xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, uint32_t(id), 0)) : nullptr);
    const bool attached = mapped && !error;
    // Marked for removal at once: it goes when both sides have let go of it,
    // however the program ends.
    if (id != -1)
        shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        if (mapped)
            shmdt(memory);
        sharingFailed_ = true;
        return false;
    }
    auto* pixels = static_cast<uchar*>(memory);
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), stride, pixels + stride * y);
    QImage shared(
        pixels, image.width(), image.height(), stride, image.format(),
        [](void* segmentMemory) { shmdt(segmentMemory); }, pixels);
    shared.setDevicePixelRatio(image.devicePixelRatio());
    detachSegment();
    segment_ = segment;
    shared_ = pixels;
    sharedSerial_ = shared.cacheKey() >> 32;
    image = shared;
    return true;
}

bool X11FramePush::learnWindow(quintptr window)
{
    xcb_connection_t* connection = connection_;
    const auto id = static_cast<xcb_window_t>(window);
    const auto attributesCookie = xcb_get_window_attributes(connection, id);
    const auto geometryCookie = xcb_get_geometry(connection, id);
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    if (!attributes || !geometry || !sameLayout(xcb_get_setup(connection), attributes->visual, geometry->depth))
        return false;
    depth_ = geometry->depth;
    gc_ = xcb_generate_id(connection);
    // No exposure events for what a put cannot reach: the window's own
    // expose handling already repaints what was hidden.
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, gc_, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return true;
}

bool X11FramePush::ready(quintptr window)
{
    if (window == window_)
        return usable_;
    xcb_connection_t* connection = connection_;
    if (!connection || !window)
        return false;
    // A new native window (the toolkit made it again): learn it afresh.
    if (gc_)
        xcb_free_gc(connection, gc_);
    gc_ = 0;
    window_ = window;
    usable_ = learnWindow(window);
    return usable_;
}

bool X11FramePush::Push(quintptr window, const QImage& image, const QList<QRect>& sources, const QPoint& offset)
{
    if (image.depth() != 32 || !ready(window))
        return false;
    const bool shared = Shared(image);
    for (const QRect& source : sources) {
        const QRect area = source & image.rect();
        if (area.isEmpty())
            continue;
        const QPoint target = area.topLeft() + offset;
        if (shared)
            putShared(image, area, target);
        else
            putInline(image, area, target);
    }
    xcb_flush(connection_);
    return true;
}

bool X11FramePush::TakesAlpha(quintptr window)
{
    return ready(window) && depth_ == 32;
}

// The server reads the pixels from the shared image when it handles the
// request, long before the next second writes there again.
void X11FramePush::putShared(const QImage& image, const QRect& area, const QPoint& target)
{
    xcb_shm_put_image(connection_, static_cast<xcb_window_t>(window_), gc_, uint16_t(image.width()),
                      uint16_t(image.height()), uint16_t(area.left()), uint16_t(area.top()), uint16_t(area.width()),
                      uint16_t(area.height()), int16_t(target.x()), int16_t(target.y()), depth_,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_, 0);
}

void X11FramePush::putInline(const QImage& image, const QRect& area, const QPoint& target)
{
    xcb_connection_t* connection = connection_;
    const auto id = static_cast<xcb_window_t>(window_);
    const std::size_t rowBytes = std::size_t(area.width()) * 4;
    // A request holds at most the server's maximum length, header included.
    const std::size_t maxBytes = std::size_t(xcb_get_maximum_request_length(connection)) * 4 - 64;
    const int rowsPerRequest = int(std::max<std::size_t>(1, maxBytes / rowBytes));
    std::vector<uchar> rows;
    for (int top = area.top(); top <= area.bottom(); top += rowsPerRequest) {
        const int count = std::min(rowsPerRequest, area.bottom() - top + 1);
        rows.resize(rowBytes * std::size_t(count));
        for (int y = 0; y < count; ++y)
            std::copy_n(image.constScanLine(top + y) + std::size_t(area.left()) * 4, rowBytes,
                        rows.begin() + std::ptrdiff_t(rowBytes) * y);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, gc_, uint16_t(area.width()), uint16_t(count),
                      int16_t(target.x()), int16_t(target.y() + (top - area.top())), 0, depth_, uint32_t(rows.size()),
                      rows.data());
    }
}

} // namespace vexlo
