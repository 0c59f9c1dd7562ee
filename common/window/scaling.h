// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number.h"

#include <QFont>
#include <QRect>

// The layout scaling of a window built on a given screen. Layouts are drawn at 95
// pixels per inch with a window font whose text height is 16; a screen where that
// font measures otherwise scales every position, size and own font by the ratio.
class Scaling {
public:
    static constexpr int kLayoutDpi = 95;
    static constexpr int kLayoutTextHeight = 16;
    static constexpr int kSystemCharHeight = 13;
    // The stand-in's pixel size for the window font's character height: 14 pixels
    // for 13, so that its text height is 16.
    static constexpr int kSystemPixelsPer = 14;
    static constexpr int kSystemPixelsFor = 13;
    // The stand-in's width, in per cent of its own.
    static constexpr int kSystemStretch = 90;

    // The window font "System" at a character height in pixels. Liberation Sans Bold,
    // a little narrowed, stands in for it: at 13 pixels its text height is 16, as the
    // original's, and its captions are as wide.
    static QFont systemFont(int charHeight);

    // Measures the window font on a screen of the given vertical logical resolution.
    static Scaling forScreen(double logicalDpiY);

    // dpi is the screen's vertical logical resolution, in whole pixels per inch.
    Scaling(int measured, int charHeight, int dpi)
        : measured_(measured), charHeight_(charHeight), dpi_(dpi) {}

    int measured() const { return measured_; }
    bool isIdentity() const { return measured_ == kLayoutTextHeight; }
    QFont windowFont() const { return systemFont(charHeight_); }

    int scale(int v) const { return number::mulDiv(v, measured_, kLayoutTextHeight); }
    // Left and top scale as positions, width and height through the far edges.
    QRect scale(const QRect& r) const;
    // A control's own font, given by its character height in layout pixels: its size
    // in whole points at the screen's resolution is scaled, then given back in pixels
    // at that resolution (27 pixels at 144 dpi: 14 points, 22 scaled, 44 pixels).
    int scaleFontHeight(int px) const;

private:
    int measured_;
    int charHeight_;
    int dpi_;
};
