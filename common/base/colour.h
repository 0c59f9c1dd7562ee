// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <cstdint>

// A colour value: 0 or more is red in the low byte, then green, then blue; a
// negative value v names system colour number -v - 1.
using Colour = std::int32_t;

namespace colour {

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGreen = 0x008000;
inline constexpr Colour kMaroon = 0x000080;
inline constexpr Colour kYellow = 0x00FFFF;
inline constexpr Colour kAqua = 0xFFFF00;
inline constexpr Colour kBlue = 0xFF0000;

// System colours, taken from the application's palette.
inline constexpr Colour kWindow = -6;      // system colour 5
inline constexpr Colour kWindowText = -9;  // system colour 8
inline constexpr Colour kButtonFace = -16; // system colour 15

constexpr Colour rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

QColor toQColor(Colour c);

} // namespace colour
