#pragma once
// Routines are C++20 coroutines owned by a component:
//   Routine TimeDelayLevelComplete() { co_await wait(0.3f); ...; }
//   startRoutine(TimeDelayLevelComplete());
// Waits run in game time (scaled), so a time scale of 0 freezes them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {
namespace coro {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
// NOTE: the browser build's standard library predates <coroutine>; its compiler still takes
// the older std::experimental names, which are the same machinery.
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif
} // namespace coro

struct WaitSeconds {
    float seconds;
};
struct WaitFrame {};

// co_await wait(s): resume once s seconds of game time have passed.
inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
// co_await nextFrame(): resume at the next frame's routine step.
inline WaitFrame nextFrame() { return WaitFrame{}; }

namespace detail {
double gameClock();           // seconds of scaled game time since start of the process' clock
std::uint64_t frameCounter(); // frames stepped so far
} // namespace detail

class Routine {
public:
    struct promise_type {
        double resumeAt = 0.0;
        std::uint64_t resumeFrame = 0;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        struct Awaiter {
            promise_type* p;
            double at;
            std::uint64_t frame;
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {
                p->resumeAt = at;
                p->resumeFrame = frame;
            }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w) {
            // Always at least one frame, like any wait in a frame loop.
            return Awaiter{this, detail::gameClock() + static_cast<double>(w.seconds), detail::frameCounter() + 1};
        }
        Awaiter await_transform(WaitFrame) { return Awaiter{this, 0.0, detail::frameCounter() + 1}; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_{};
};

} // namespace eng
