#pragma once
// A few threads that paint the bands of one big region side by side. The painter's pixels
// never depend on the clip, so a region painted band by band is the region painted whole;
// a whole-screen change (a popup's veil fading in, a new level, an advertisement) then costs
// the frame a fraction of its time on a phone with cores to spare.
//
// The calling thread paints bands too and takes any band no helper has started, so a helper
// slow to wake never holds a frame back. With no helpers (a browser page without threads)
// run() paints every band itself.
//
// Waking a sleeping thread is a system call that now and then costs the caller a millisecond
// or more (measured on a virtual machine: 2 of 5000 wakes of two threads). So bands are taken
// from one counter without a lock, the caller waits for the last band without being woken,
// and a helper that finished stays awake a moment for the next run (frames drawn back to back
// then wake nobody) before it sleeps, where cores are to spare; one sleeper is woken, and it
// wakes the next. A woken thread may be put on its waker's own core, where it waits behind
// the caller or stops it (seen on a virtual machine with every other core idle): the
// helpers are kept off the caller's core.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::sdl {

class PaintCrew {
public:
    // Up to two helpers, one core this process may use always left for the rest (none where
    // threads are not available).
    static int defaultHelpers();

    explicit PaintCrew(int helpers = defaultHelpers());
    ~PaintCrew();
    PaintCrew(const PaintCrew&) = delete;
    PaintCrew& operator=(const PaintCrew&) = delete;

    int helpers() const { return static_cast<int>(threads_.size()); }
    // Calls job(0) .. job(jobs - 1), each once, on this thread and the helpers; returns when
    // all have returned. Jobs must touch nothing another job touches. One run at a time.
    void run(int jobs, const std::function<void(int)>& job);
    // A run is likely soon (a frame that will change much is being made ready): sleeping
    // helpers are woken now, so their wake-up overlaps that work instead of the run's start.
    // They go back to sleep if no run comes. Nothing where helpers do not stay awake. From
    // the thread that calls run().
    void ready();

private:
    // The run's number, its job count and the next job to hand out, in one word: a job is
    // taken by moving the word on, so it cannot be taken twice or from a run gone by.
    static constexpr int indexBits = 16;
    static constexpr std::uint64_t indexMask = (std::uint64_t{1} << indexBits) - 1;
    static int nextOf(std::uint64_t t) { return static_cast<int>(t & indexMask); }
    static int jobsOf(std::uint64_t t) { return static_cast<int>((t >> indexBits) & indexMask); }
    static std::uint64_t runOf(std::uint64_t t) { return t >> (2 * indexBits); }

    void help();
    bool takeAndDo();
    void keepOffCallersCore();
    bool workWaiting() const;

    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<const std::function<void(int)>*> job_{nullptr}; // of the run the ticket names
    std::atomic<int> unfinished_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;             // guards sleeping_, readies_ and the sleep itself
    std::condition_variable wake_; // a run began, one is near, or stopping
    int sleeping_ = 0;
    std::uint64_t readies_ = 0; // calls of ready(): a sleeper wakes when it moves
    bool stayAwake_ = false; // a core for each helper, this thread and two more (art, sound)
    int callerCore_ = -1;    // the core the helpers were last kept off (the caller's)
    std::vector<std::thread> threads_;
};

} // namespace eng::sdl
