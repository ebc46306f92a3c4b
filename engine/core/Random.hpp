#pragma once
// Seeded integer random range; a run with the same seed draws the same numbers.
#include <cstdint>

namespace eng {

class Random {
public:
    static void seed(std::uint64_t s);
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive] for floats.
    static float range(float minInclusive, float maxInclusive);
};

} // namespace eng
