// SPDX-License-Identifier: GPL-3.0-or-later
// Owns the primary selection and the clipboard and answers none of the requests for
// them, as a program that hangs while it holds them. Prints "owns" once it owns both;
// runs until it is killed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_atom_t intern(xcb_connection_t* c, const char* name, std::uint16_t length) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, length, name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

} // namespace

int main() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "silent_owner: no X server\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selections[] = {XCB_ATOM_PRIMARY, intern(c, "CLIPBOARD", 9)};
    for (const xcb_atom_t s : selections) {
        xcb_set_selection_owner(c, window, s, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, s), nullptr);
        const bool owns = r && r->owner == window;
        std::free(r);
        if (!owns) {
            std::fprintf(stderr, "silent_owner: cannot own a selection\n");
            return 1;
        }
    }
    std::puts("owns");
    std::fflush(stdout);
    // Reads every request, and answers none.
    while (xcb_generic_event_t* e = xcb_wait_for_event(c))
        std::free(e);
    return 0;
}
