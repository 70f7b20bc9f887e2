// SPDX-License-Identifier: MIT
//
// The least an X client that shows seconds can cost: a window of the given
// size that wakes at each whole second, fills one small rectangle in it with
// one request and sleeps again. No face, no hands, no toolkit: what it and its
// X server use per minute is the floor under any clock's figures on the
// machine at hand, the share of the costs that no drawing or toolkit makes.
//
//   build/bench/vexlo-one-hertz-client [SIZE]

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct ConnectionClose {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// Milliseconds until the next whole second of the wall clock.
int untilNextSecond()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return int(1000 - duration_cast<milliseconds>(now).count() % 1000);
}

} // namespace

int main(int argc, char** argv)
{
    const int size = argc > 1 ? std::stoi(argv[1]) : 180;
    std::unique_ptr<xcb_connection_t, ConnectionClose> owned(xcb_connect(nullptr, nullptr));
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t background = screen->white_pixel;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, uint16_t(size), uint16_t(size), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    // The process's id on the window, by which the comparison finds it.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, 11, "_NET_WM_PID");
    if (xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, cookie, nullptr)) {
        const uint32_t pid = uint32_t(getpid());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_CARDINAL, 32, 1, &pid);
        std::free(atom);
    }
    xcb_map_window(connection, window);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, nullptr);
    xcb_flush(connection);

    pollfd events{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (unsigned second = 0;;) {
        const int ready = poll(&events, 1, untilNextSecond());
        if (ready < 0 || xcb_connection_has_error(connection))
            return 0;
        if (ready > 0) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
                std::free(event);
            continue;
        }
        // A stroke the length of a second hand's width, black and white by
        // turns, moving along the window's middle row.
        const uint32_t colour = ++second % 2 ? screen->black_pixel : screen->white_pixel;
        xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &colour);
        const xcb_rectangle_t stroke{int16_t(second % uint32_t(size / 2)), int16_t(size / 2), 4, 4};
        xcb_poly_fill_rectangle(connection, window, gc, 1, &stroke);
        xcb_flush(connection);
    }
}
