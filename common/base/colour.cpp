// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace colour {

QColor toQColor(Colour c) {
    if (c >= 0) return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    const QPalette p = QGuiApplication::palette();
    // Undoes the numbering of system colours: kButtonFace is -16, and 16 - 1 gives 15.
    switch (-c - 1) {
    case 5:
        return p.color(QPalette::Base);
    case 8:
        return p.color(QPalette::Text);
    case 15:
        return p.color(QPalette::Button);
    default:
        // System numbers without a case of their own get the window background.
        return p.color(QPalette::Window);
    }
}

} // namespace colour
