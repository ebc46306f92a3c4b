/*
 * Counts the cores in the Linux affinity mask, falling back to the standard library's figure.
 */
#include "engine/platform/sdl/Cores.hpp"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace eng::sdl {

int usableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    // Also reached when sched_getaffinity fails; hardware_concurrency() may return 0 for unknown,
    // which becomes 1.
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

} // namespace eng::sdl
