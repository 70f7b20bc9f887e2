// SPDX-License-Identifier: MIT

#include "platform/desktop/X11WindowShape.h"

#include "platform/desktop/X11Connection.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <vector>

namespace vexlo {

// Replaces both the bounding and the input shape with the region's rectangles at offset 0,0; an
// empty region sends zero rectangles, which leaves the window nothing to show or click.
bool SetX11WindowShape(quintptr window, const QRegion& devicePixels)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window)
        return false;
    // The reply belongs to xcb's own cache for the connection, so it must not be freed.
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present)
        return false;
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(static_cast<size_t>(devicePixels.rectCount()));
    // The protocol carries 16-bit fields: positions must stay within -32768 to 32767.
    for (const QRect& r : devicePixels)
        rectangles.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                              static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    const auto id = static_cast<xcb_window_t>(window);
    // QRegion keeps its rectangles in bands, top to bottom and left to right.
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0,
                             static_cast<uint32_t>(rectangles.size()), rectangles.data());
    // xcb only queues requests; without this the new shape could wait for some later flush.
    xcb_flush(connection);
    // True means sent: a server error would arrive later, as an event.
    return true;
}

} // namespace vexlo
