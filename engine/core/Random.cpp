/*
 * Draws integers and floats from one shared generator with a fixed starting seed, so results
 * depend on the order of all calls.
 */
#include "engine/core/Random.hpp"

#include <random>

namespace eng {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(20261223u);
    return e;
}
} // namespace

void Random::seed(std::uint64_t s) { engine().seed(s); }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Rejection sampling: unbiased and the same on every standard library.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Largest usable multiple of span; draws at or above it are repeated, so each remainder is
    // equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do {
        v = engine()();
    } while (v >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(v % span));
}

float Random::range(float lo, float hi) {
    // The top 53 bits scaled by 2^-53 give u in [0, 1).
    const double u = static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(lo + (hi - lo) * u);
}

} // namespace eng
