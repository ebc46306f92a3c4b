#pragma once
// A few threads that paint the bands of one big region side by side. The painter's pixels
// never depend on the clip, so a region painted band by band is the region painted whole;
// a whole-screen change (a popup's veil fading in, a new level, an advertisement) then costs
// the frame a fraction of its time on a phone with cores to spare.
//
// The calling thread paints bands too and takes any band no helper has started, so a helper
// slow to wake never holds a frame back. With no helpers (a browser page without threads)
// run() paints every band itself.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::sdl {

class PaintCrew {
public:
    // Up to two helpers, one core always left for the rest (none where threads are not available).
    static int defaultHelpers();

    explicit PaintCrew(int helpers = defaultHelpers());
    ~PaintCrew();
    PaintCrew(const PaintCrew&) = delete;
    PaintCrew& operator=(const PaintCrew&) = delete;

    int helpers() const { return static_cast<int>(threads_.size()); }
    // Calls job(0) .. job(jobs - 1), each once, on this thread and the helpers; returns when
    // all have returned. Jobs must touch nothing another job touches. One run at a time.
    void run(int jobs, const std::function<void(int)>& job);

private:
    void help();
    bool takeAndDo(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_; // a run began, or stopping
    std::condition_variable done_; // a job of the run finished
    const std::function<void(int)>* job_ = nullptr;
    int jobs_ = 0, next_ = 0, running_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace eng::sdl
