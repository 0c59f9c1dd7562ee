// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the X server for itself (a server grab) until its standard input ends: a
// program started meanwhile cannot finish opening the display, so a test can act
// while the program is sure to have no window yet. Prints "held" once it holds it.
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

int main() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "hold_display: no X server\n");
        return 1;
    }
    xcb_grab_server(c);
    // A round trip: once it is answered, the server listens to no one else.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    xcb_ungrab_server(c);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return 0;
}
