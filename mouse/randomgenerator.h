// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform.h"

#include <cstdint>

// The bubbles' random numbers: a linear congruential generator with one 32-bit seed,
// set from the time of day before every jump.
class RandomGenerator {
public:
    static constexpr std::uint32_t kMultiplier = 0x08088405; // 134775813

    // seed = seconds * 2^24 + hundredths * 2^16 + hours * 2^8 + minutes
    void reseed(const TimeOfDay& t);
    // A whole number from 0 to n - 1, for n from 1 to 65535: the seed steps on, and
    // the result is the upper half of the 64-bit product seed * n.
    int below(int n);

    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_ = 0;
};
