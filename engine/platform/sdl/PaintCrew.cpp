#include "engine/platform/sdl/PaintCrew.hpp"

#include <algorithm>

namespace eng::sdl {

int PaintCrew::defaultHelpers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 2);
#endif
}

PaintCrew::PaintCrew(int helpers) {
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
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

bool PaintCrew::takeAndDo(std::unique_lock<std::mutex>& lock) {
    if (!job_ || next_ >= jobs_) return false;
    const int i = next_++;
    ++running_;
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    job(i);
    lock.lock();
    --running_;
    if (next_ >= jobs_ && running_ == 0) done_.notify_all();
    return true;
}

void PaintCrew::help() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = generation_;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        while (takeAndDo(lock)) {
        }
    }
}

void PaintCrew::run(int jobs, const std::function<void(int)>& job) {
    if (jobs <= 0) return;
    if (threads_.empty() || jobs == 1) {
        for (int i = 0; i < jobs; ++i) job(i);
        return;
    }
    std::unique_lock lock(mutex_);
    job_ = &job;
    jobs_ = jobs;
    next_ = 0;
    running_ = 0;
    ++generation_;
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    while (takeAndDo(lock)) {
    }
    done_.wait(lock, [&] { return next_ >= jobs_ && running_ == 0; });
    job_ = nullptr;
}

} // namespace eng::sdl
