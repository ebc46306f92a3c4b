#pragma once
// Sprites rasterised off the main thread. The main thread asks for a picture of a file at a
// size and later takes the finished surface, so a frame never waits for an SVG unless it
// chooses to (headless runs and screenshots do, so their pictures stay exact). A picture is
// the same whichever thread makes it: make() is the one way it is made.
//
// Work whose owner has gone (its level was left before its art was done) is dropped, queued
// or finished. Shutting down drops what is queued and waits for what is running.
// With no workers (a browser page without threads) request() makes the picture at once.
// Texts are made here too: the font library is used by one thread at a time, whichever it is.
#include "engine/platform/sdl/ArtCache.hpp"
#include "engine/platform/sdl/Painter.hpp"

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng::sdl {

struct ArtRequest {
    ArtRequest() = default;
    ArtRequest(std::string file, bool unreadable, int w, int h)
        : path(std::move(file)), placeholder(unreadable), width(w), height(h) {}
    std::string path;          // the SVG file (a text: its font file)
    bool placeholder = false;  // the file is known to be unreadable: the placeholder is drawn
    int width = 0, height = 0; // pixels; 0 on one side: from the picture's proportions
    // A text instead of a picture: white glyphs of `utf8` at `pixelSize`, wrapped at `width`
    // pixels (0: at line breaks only), lines aligned by `align` (-1 left, 0 centre, 1 right).
    bool text = false;
    std::string utf8;
    int pixelSize = 0, align = 0;
    // For the painter: a big picture may come as runs of equal pixels (Art::runs).
    bool runs = false;
};

struct Art {
    SurfacePtr surface;       // null only when not even the placeholder could be drawn (or it is runs)
    std::unique_ptr<paint::Runs> runs; // the picture as runs instead (asked for, and much smaller)
    bool opaque = false;      // every pixel fully covered (copied, not blended)
    bool fromCache = false;   // read back from the art cache, not rasterised
    std::string problem;      // the file could not be drawn (the surface is the placeholder)
    std::string cacheProblem; // the picture could not be kept in the art cache
};

class ArtLoader {
public:
    // The picture for `r` on the calling thread: from the cache when it holds it, else
    // rasterised (and kept there); the placeholder when the file cannot be drawn.
    static Art make(const ArtRequest& r, const ArtCache& cache);
    // Pictures asked for this long or longer are rasterised one at a time (see make()).
    static constexpr int bigPictureSide = 1024;
    // Any request, texts included, on the calling thread; a text that cannot be drawn has no
    // surface and says why.
    Art makeNow(const ArtRequest& r);
    // Whether texts can be drawn; otherwise why not.
    bool textReady() const;
    const std::string& textProblem() const;
    // The installed SVG rasteriser on a stream it closes, as ARGB8888 (the art cache's layout);
    // null and IMG_GetError() on failure.
    static SDL_Surface* rasterise(SDL_RWops* rw, int width, int height);
    // Whether every pixel is fully opaque.
    static bool isOpaque(const SDL_Surface* s);
    // `s` as ARGB8888, the one layout of every picture (the art cache's and the painter's),
    // taking it over. The rasteriser's RGBA bytes are swapped in place and given a view that
    // says so, freed with it by SurfaceFree: a background is never held twice.
    static SDL_Surface* argb(SDL_Surface* s);
    // A picture of at least this many bytes is kept as runs where they are much smaller (see
    // paint::encodeRuns); below it a picture is small enough as it is.
    static constexpr std::size_t runsMinBytes = std::size_t{128} << 10;
    // A new ARGB surface of the pixels `runs` describe; null and SDL_GetError() on failure.
    static SDL_Surface* surfaceOf(const paint::Runs& runs);
    // Up to two workers, a core this process may use left for the frames (but at least one),
    // or none where threads are not available (fewer when they cannot start).
    static int defaultWorkers();

    explicit ArtLoader(ArtCache cache = ArtCache(), int workers = defaultWorkers());
    ~ArtLoader();
    ArtLoader(const ArtLoader&) = delete;
    ArtLoader& operator=(const ArtLoader&) = delete;

    // Pictures are kept in (and read back from) this cache from now on.
    void setCache(ArtCache cache);
    ArtCache cache() const;
    int workers() const { return static_cast<int>(threads_.size()); }

    // Queues `key` unless it is queued, running or finished already. `urgent`: before the
    // work that is not (a frame is waiting for it; the rest was asked for ahead of time).
    // Dropped unheard of once `owner` has expired.
    void request(const std::string& key, ArtRequest r, std::weak_ptr<const void> owner, bool urgent = false);
    // Queued, running or finished and not yet taken.
    bool requested(const std::string& key) const;
    // The finished picture, handed over (the loader forgets it); none while it is still
    // being made or when it was never asked for.
    std::optional<Art> take(const std::string& key);
    // Every finished picture whose owner is still there, handed over with its key and owner,
    // in no particular order.
    struct Finished {
        std::string key;
        Art art;
        std::shared_ptr<const void> owner; // null for a request made without one
    };
    std::vector<Finished> takeFinished();
    // Waits until `key` is finished and takes it; none when it was never asked for or
    // was dropped meanwhile.
    std::optional<Art> wait(const std::string& key);
    // Waits until some picture is finished and not yet taken, at most `seconds`; whether one is.
    bool awaitFinished(double seconds);
    // Forgets `key`: queued work is dropped, running work thrown away when it finishes.
    void cancel(const std::string& key);
    // Cancels everything whose owner has gone; the number of requests dropped.
    std::size_t dropOrphans();
    // Requests queued or running (finished ones waiting to be taken excluded).
    std::size_t outstanding() const;

private:
    enum class State { Queued, Running, Done };
    struct Entry {
        ArtRequest request;
        std::weak_ptr<const void> owner;
        State state = State::Queued;
        std::uint64_t id = 0;
        std::optional<Art> art;
    };
    struct Job {
        std::string key;
        std::uint64_t id;
    };

    void work();
    Entry* find(const std::string& key, std::uint64_t id);
    Art makeText(const ArtRequest& r);

    mutable std::mutex mutex_;
    std::condition_variable wake_; // work queued, or stopping
    std::condition_variable done_; // a picture finished
    std::unordered_map<std::string, Entry> entries_;
    std::deque<Job> queue_;
    std::uint64_t nextId_ = 1;
    bool stopping_ = false;
    ArtCache cache_;
    // SDL's own threads: SDL frees what it keeps per thread (its error text) when they end.
    std::vector<SDL_Thread*> threads_;
    struct Fonts; // the font library's faces, one per file, used under one lock
    std::unique_ptr<Fonts> fonts_;
};

} // namespace eng::sdl
