// SPDX-License-Identifier: GPL-3.0-or-later
#include "bubbleswindow.h"
#include "program.h"

// Hands program::run a factory, so the window is built from the Platform passed to it.
int main(int argc, char** argv) {
    return program::run(argc, argv,
                        [](Platform& p) { return std::make_unique<mouse::BubblesWindow>(p); });
}
