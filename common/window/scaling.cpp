// SPDX-License-Identifier: GPL-3.0-or-later
#include "scaling.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

// Chooses the window font for a screen, measures its text height and scales the layout by that
// height over 16. forScreen builds the object with systemFont's help, and the scaling methods then
// only read it.
QFont Scaling::systemFont(int charHeight) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(std::max(1, number::mulDiv(charHeight, kSystemPixelsPer, kSystemPixelsFor)));
    // Narrowed to the original's widths, so that captions fit the layout's controls.
    f.setStretch(kSystemStretch);
    return f;
}

Scaling Scaling::forScreen(double logicalDpiY) {
    const int dpi = static_cast<int>(std::lround(logicalDpiY));
    int charHeight = kSystemCharHeight;
    // At 144 dpi, 13 becomes 20 (19.7 rounded), which systemFont turns into 22 pixels.
    if (dpi != kLayoutDpi) charHeight = number::mulDiv(charHeight, dpi, kLayoutDpi);
    const int measured = QFontMetrics(systemFont(charHeight)).height();
    // A font that measures 0 counts as 16, which leaves the layout unscaled.
    return Scaling(measured > 0 ? measured : kLayoutTextHeight, charHeight, dpi);
}

int Scaling::scaleFontHeight(int px) const {
    if (isIdentity() || dpi_ <= 0 || px <= 0) return px;
    constexpr int kPointsPerInch = 72;
    const int points = scale(number::mulDiv(px, kPointsPerInch, dpi_));
    return std::max(1, number::mulDiv(points, dpi_, kPointsPerInch));
}

QRect Scaling::scale(const QRect& r) const {
    if (isIdentity()) return r;
    const int left = scale(r.x());
    const int top = scale(r.y());
    // Scaling the far edge, not the width, keeps controls that touch in the layout touching on
    // screen.
    return QRect(left, top, scale(r.x() + r.width()) - left, scale(r.y() + r.height()) - top);
}
