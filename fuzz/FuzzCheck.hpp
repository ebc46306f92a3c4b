#pragma once
// What every fuzz target does the same way: keep the log off the terminal (millions of runs),
// and name the promise that failed, so a finding reads without a debugger.
#include "engine/core/Log.hpp"

#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {
[[noreturn]] inline void broken(const char* file, int line) {
    std::fprintf(stderr, "%s:%d: a promise does not hold\n", file, line);
    std::abort();
}

// Once per process: the log's lines would drown the fuzzer's own.
inline void quietLog() {
    static const bool quiet = [] {
        eng::Log::setStdout(false);
        return true;
    }();
    (void)quiet;
}
} // namespace fuzzcheck

#define broken() fuzzcheck::broken(__FILE__, __LINE__)
