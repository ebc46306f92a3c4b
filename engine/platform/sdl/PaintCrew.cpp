#include "engine/platform/sdl/PaintCrew.hpp"

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include "engine/platform/sdl/Cores.hpp"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace eng::sdl {
namespace {
// How long a helper with nothing to do stays awake for the next run, and how long the caller
// spins for the last band before it lets others have its core while it waits.
constexpr auto stayAwake = std::chrono::microseconds(500);
constexpr auto spinForLastBand = std::chrono::microseconds(50);

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
} // namespace

int PaintCrew::defaultHelpers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    return std::clamp(usableCores() - 1, 0, 2);
#endif
}

PaintCrew::PaintCrew(int helpers) : stayAwake_(usableCores() >= std::max(helpers, 0) + 3) {
    threads_.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
    for (int i = 0; i < helpers; ++i) {
        try {
            threads_.emplace_back([this] { help(); });
        } catch (const std::system_error&) {
            break; // fewer helpers: this thread paints what they would have
        }
    }
}

PaintCrew::~PaintCrew() {
    {
        std::lock_guard lock(mutex_);
        stopping_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

bool PaintCrew::workWaiting() const {
    const std::uint64_t t = ticket_.load(std::memory_order_acquire);
    return nextOf(t) < jobsOf(t);
}

bool PaintCrew::takeAndDo() {
    std::uint64_t t = ticket_.load(std::memory_order_acquire);
    do {
        if (nextOf(t) >= jobsOf(t)) return false;
    } while (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire));
    // The run cannot end, nor the next begin and replace job_, before this job is done.
    (*job_.load(std::memory_order_acquire))(nextOf(t));
    unfinished_.fetch_sub(1, std::memory_order_acq_rel);
    return true;
}

void PaintCrew::help() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        while (takeAndDo()) {
        }
        const Clock::time_point until = Clock::now() + stayAwake;
        bool more = false;
        for (unsigned k = 1; stayAwake_ && !stopping_.load(std::memory_order_relaxed); ++k) {
            if (workWaiting()) {
                more = true;
                break;
            }
            relax();
            if (k % 64 == 0 && Clock::now() >= until) break;
        }
        if (more) continue;
        std::unique_lock lock(mutex_);
        ++sleeping_;
        const std::uint64_t readied = readies_;
        const auto called = [&] { return workWaiting() || readies_ != readied; };
        wake_.wait(lock, [&] { return stopping_.load() || called(); });
        --sleeping_;
        if (stopping_.load()) return;
        const bool another = sleeping_ > 0 && called();
        lock.unlock();
        // Passed on: the caller paid for one wake, and this helper pays for the next.
        if (another) wake_.notify_one();
    }
}

// A woken thread may be put on the waker's own core (seen on a virtual machine with every
// other core idle): it then waits behind the caller, or stops it, and the run gains nothing.
// So the helpers may run anywhere the process may, but on the core the caller is on now.
void PaintCrew::keepOffCallersCore() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const int core = sched_getcpu();
    if (core < 0 || core == callerCore_) return;
    callerCore_ = core;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0 || !CPU_ISSET(core, &set) || CPU_COUNT(&set) < 2) return;
    CPU_CLR(core, &set);
    for (std::thread& t : threads_) pthread_setaffinity_np(t.native_handle(), sizeof set, &set);
#endif
}

void PaintCrew::ready() {
    if (!stayAwake_ || threads_.empty()) return;
    bool anyAsleep = false;
    {
        std::lock_guard lock(mutex_);
        ++readies_;
        anyAsleep = sleeping_ > 0;
    }
    if (anyAsleep) {
        keepOffCallersCore();
        wake_.notify_one();
    }
}

void PaintCrew::run(int jobs, const std::function<void(int)>& job) {
    if (jobs <= 0) return;
    if (threads_.empty() || jobs == 1) {
        for (int i = 0; i < jobs; ++i) job(i);
        return;
    }
    // More jobs than the ticket can count run in turns.
    for (int from = 0; from < jobs; from += static_cast<int>(indexMask)) {
        const int n = std::min(jobs - from, static_cast<int>(indexMask));
        const std::function<void(int)> part = [&](int i) { job(from + i); };
        const std::function<void(int)>& each = from == 0 && n == jobs ? job : part;
        job_.store(&each, std::memory_order_relaxed);
        unfinished_.store(n, std::memory_order_relaxed);
        const std::uint64_t next = runOf(ticket_.load(std::memory_order_relaxed)) + 1;
        ticket_.store((next << (2 * indexBits)) | (static_cast<std::uint64_t>(n) << indexBits), std::memory_order_release);
        bool anyAsleep = false;
        {
            std::lock_guard lock(mutex_);
            anyAsleep = sleeping_ > 0;
        }
        if (anyAsleep) {
            keepOffCallersCore();
            wake_.notify_one();
        }
        while (takeAndDo()) {
        }
        // The last bands are a helper's, nearly done: spin a little, then wait politely.
        const auto spinUntil = std::chrono::steady_clock::now() + spinForLastBand;
        for (unsigned k = 1; unfinished_.load(std::memory_order_acquire) > 0; ++k) {
            if (k % 64 != 0 || std::chrono::steady_clock::now() < spinUntil) relax();
            else std::this_thread::yield();
        }
    }
}

} // namespace eng::sdl
