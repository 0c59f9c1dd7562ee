// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text.h"

#include <cstdint>

namespace number {

// Reads a text as a signed 32-bit whole number: leading spaces, an optional sign,
// then decimal digits or '$' and hexadecimal digits, and nothing after them.
// Throws ConvertError "'<text>' n'est pas une valeur entière correcte" otherwise.
std::int32_t parse(const Text& s);

// Plain decimal: '-' before a negative value, no '+', no leading zeros.
Text format(std::int32_t value);

// value * numerator / denominator, rounded to the nearest, halves away from zero;
// -1 when the denominator is 0.
int mulDiv(int value, int numerator, int denominator);

} // namespace number
