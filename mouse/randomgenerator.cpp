// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomgenerator.h"

// Overwrites the whole seed with clock fields, then scales each stepped seed into the wanted range
// by a multiplication, with no remainder taken.
void RandomGenerator::reseed(const TimeOfDay& t) {
    seed_ = (static_cast<std::uint32_t>(t.seconds) << 24) |
            (static_cast<std::uint32_t>(t.hundredths) << 16) |
            (static_cast<std::uint32_t>(t.hours) << 8) | static_cast<std::uint32_t>(t.minutes);
}

int RandomGenerator::below(int n) {
    seed_ = seed_ * kMultiplier + 1; // unsigned arithmetic wraps modulo 2^32
    // Widening before the multiplication keeps the upper half that the result is taken from.
    const std::uint64_t product = std::uint64_t(seed_) * static_cast<std::uint32_t>(n);
    return static_cast<int>(product >> 32);
}
