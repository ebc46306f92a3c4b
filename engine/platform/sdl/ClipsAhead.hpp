#pragma once
// Short clips decoded ahead on a thread of their own as soon as they are named, so their
// first play costs a frame no more than any later one. Shared by the sound backends: what a
// decoded clip is, and how a file becomes one, is the backend's.
//
// A play never waits for the thread (it runs at low priority and may yield to everything
// else): a clip not ready is decoded by the play itself, the first decode finished is kept
// and a later copy thrown away. A decoded clip, once kept, stays where it is until clear():
// a backend may hand out pointers to it.
#include "engine/core/Log.hpp"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace eng::sdl {

// How the short clips were decoded: ahead on the thread, or by their first play (some of
// them while the thread was on them too, whose late copies it then threw away).
struct ClipCounts {
    int ahead = 0;
    int atPlay = 0;
    int raced = 0;
    int late = 0;
};

template <class Decoded> class ClipsAhead {
public:
    // Reads a file into a clip in the device's format; false and why when it cannot.
    // Called on the decoding thread and on the thread that plays.
    using Decode = std::function<bool(const std::string& path, Decoded& out, std::string& error)>;
    // Whether the thread may decode this file; any other waits for its first play.
    using OnThread = std::function<bool(const std::string& path)>;

    ClipsAhead(Decode decode, OnThread onThread) : decode_(std::move(decode)), onThread_(std::move(onThread)) {}
    ~ClipsAhead() {
        stop();
        clear();
    }
    ClipsAhead(const ClipsAhead&) = delete;
    ClipsAhead& operator=(const ClipsAhead&) = delete;

    // Queues a clip for the thread, which the first clip queued starts.
    void queue(const std::string& path) {
        if (!canDecodeAhead || threadFailed_ || path.empty()) return;
        {
            std::lock_guard lock(lock_);
            if (stopping_) return;
            if (!sounds_.try_emplace(path).second) return; // queued, decoding or done already
            toDecode_.push_back(path);
        }
        if (!thread_) {
            thread_ = SDL_CreateThread(
                [](void* self) {
                    static_cast<ClipsAhead*>(self)->run();
                    return 0;
                },
                "snapfit-clips", this);
            if (!thread_) {
                threadFailed_ = true;
                log(std::string("audio: no thread to decode sounds ahead (") + SDL_GetError() +
                    "); each is decoded by its first play");
            }
        }
        queued_.notify_one();
    }

    // The clip for a play: ready, or decoded here at once. Null when the file cannot be
    // read, which the first such play reports.
    const Decoded* forPlay(const std::string& path) {
        std::unique_lock lock(lock_);
        Sound& sound = sounds_[path];
        if (sound.state != State::ready) {
            // Not begun, or the thread is still on it: decoded here rather than waiting for a
            // thread that yields to everything else.
            if (sound.state == State::decoding) ++counts_.raced;
            sound.state = State::decoding;
            lock.unlock();
            Sound done = decodeNow(path);
            lock.lock();
            if (sound.state != State::ready) sound = std::move(done); // else the thread's copy may be playing
            ++counts_.atPlay;
        }
        const Decoded* c = sound.value ? &*sound.value : nullptr;
        std::string error;
        if (!c && !sound.error.empty()) {
            error = std::move(sound.error);
            sound.error.clear(); // reported once, like any file that cannot be read
        }
        lock.unlock();
        if (!error.empty()) log("audio: cannot load " + Log::escape(path) + ": " + error);
        return c;
    }

    // A clip once it is ready, else null; never waits.
    const Decoded* ready(const std::string& path) const {
        std::lock_guard lock(lock_);
        auto it = sounds_.find(path);
        return it != sounds_.end() && it->second.state == State::ready && it->second.value ? &*it->second.value : nullptr;
    }

    ClipCounts counts() const {
        std::lock_guard lock(lock_);
        return counts_;
    }

    // For tests: called on the thread as it begins each clip.
    void setHook(std::function<void(const std::string&)> hook) {
        std::lock_guard lock(lock_);
        hook_ = std::move(hook);
    }

    // Stops the thread for good: drops what is still queued and waits for the clip it is
    // on (it reads the device's format). Plays may still decode at once.
    void stop() {
        {
            std::lock_guard lock(lock_);
            stopping_ = true;
            toDecode_.clear();
        }
        queued_.notify_all();
        if (thread_) SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
    }

    // Frees every clip: only once nothing plays them and the thread is stopped.
    void clear() {
        std::lock_guard lock(lock_);
        sounds_.clear();
    }

    // The closing log line, when any clip was decoded.
    void logCounts() const {
        const ClipCounts c = counts();
        if (c.ahead + c.atPlay > 0)
            log("audio: " + std::to_string(c.ahead) + " clips decoded ahead, " + std::to_string(c.atPlay) +
                " at their first play (" + std::to_string(c.raced) + " of them while the thread was on them)");
    }

private:
    // A page built without threads decodes each clip at its first play.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool canDecodeAhead = false;
#else
    static constexpr bool canDecodeAhead = true;
#endif
    enum class State { queued, decoding, ready };
    struct Sound {
        State state = State::queued;
        std::optional<Decoded> value; // none once ready: the file could not be read; not tried again
        std::string error;            // why, logged by its first play (the log is the main thread's)
    };

    Sound decodeNow(const std::string& path) const {
        Sound sound;
        sound.state = State::ready;
        Decoded d{};
        if (decode_(path, d, sound.error)) sound.value.emplace(std::move(d));
        else if (sound.error.empty()) sound.error = "unreadable";
        return sound;
    }

    void run() {
        // The clips are named while a level is being built, well before a win plays them: on
        // a phone's few cores the first frame's work comes first.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        std::unique_lock lock(lock_);
        for (;;) {
            queued_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
            if (stopping_) return;
            const std::string path = std::move(toDecode_.front());
            toDecode_.pop_front();
            Sound& sound = sounds_[path]; // stays where it is: entries go only after this thread
            if (sound.state != State::queued) continue; // a play got to it first
            sound.state = State::decoding;
            const auto hook = hook_;
            lock.unlock();
            if (hook) hook(path);
            const bool mine = onThread_(path);
            Sound done = mine ? decodeNow(path) : Sound{};
            lock.lock();
            if (sound.state == State::ready) { // a play decoded it meanwhile and may be playing it
                ++counts_.late;
            } else if (mine) {
                sound = std::move(done);
                ++counts_.ahead;
            } else {
                sound.state = State::queued; // left to its first play
            }
        }
    }

    const Decode decode_;
    const OnThread onThread_;
    mutable std::mutex lock_; // every Sound is read and written under it
    std::condition_variable queued_;
    std::unordered_map<std::string, Sound> sounds_;
    std::deque<std::string> toDecode_;
    bool stopping_ = false;
    ClipCounts counts_;
    std::function<void(const std::string&)> hook_;
    // An SDL thread, so SDL frees what it keeps per thread (its error text) when it ends.
    SDL_Thread* thread_ = nullptr;
    bool threadFailed_ = false;
};

} // namespace eng::sdl
