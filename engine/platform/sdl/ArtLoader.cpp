#include "engine/platform/sdl/ArtLoader.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/sdl/Cores.hpp"
#include "engine/render/Sprite.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <map>
#include <thread>

namespace eng::sdl {
namespace {

// The installed SVG rasteriser reads memory it never wrote (seen under valgrind), so the same
// file could come out with a stray line one time and without it the next. Fresh allocations
// are filled with a fixed byte while it runs, so a picture is the same every time. The setting
// is the whole process's: it is on while any rasterisation runs on any thread (so each one
// sees filled memory wherever it runs) and off when the last one ends. Other threads'
// allocations are filled too meanwhile, which costs a little and changes nothing they rely on.
// NOTE: glibc only; elsewhere the rasteriser is called as it is.
class FilledAllocations {
public:
    FilledAllocations() {
#ifdef __GLIBC__
        std::lock_guard lock(mutex());
        if (users()++ == 0) mallopt(M_PERTURB, 0x55);
#endif
    }
    ~FilledAllocations() {
#ifdef __GLIBC__
        std::lock_guard lock(mutex());
        if (--users() == 0) mallopt(M_PERTURB, 0);
#endif
    }
    FilledAllocations(const FilledAllocations&) = delete;
    FilledAllocations& operator=(const FilledAllocations&) = delete;

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static int& users() {
        static int n = 0;
        return n;
    }
};

// A weak pointer that was never given an owner (as opposed to one whose owner has gone).
constexpr std::uintmax_t maxSvgBytes = std::uintmax_t{64} << 20;

bool unowned(const std::weak_ptr<const void>& w) {
    const std::weak_ptr<const void> none;
    return !w.owner_before(none) && !none.owner_before(w);
}

// The whole file, or false; never throws (a folder or a device is no picture).
bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxSvgBytes) return false;
    std::ifstream in(path, std::ios::binary);
    out.assign(static_cast<std::size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    out.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return !in.bad();
}

void swapRedAndBlue(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}
} // namespace

void SurfaceFree::operator()(SDL_Surface* s) const {
    if (!s) return;
    auto* owner = static_cast<SDL_Surface*>(s->userdata);
    SDL_FreeSurface(s);
    if (owner) SDL_FreeSurface(owner);
}

SDL_Surface* ArtLoader::argb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    if (s->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(s)) {
        swapRedAndBlue(s);
        // The words now mean ARGB; a view says so, keeping the original alive with it.
        if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, SDL_PIXELFORMAT_ARGB8888)) {
            view->userdata = s;
            return view;
        }
        // Without a view the swapped words are read back as they are stored: swap them back.
        swapRedAndBlue(s);
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SurfaceFree{}(s);
    return converted;
}

SDL_Surface* ArtLoader::rasterise(SDL_RWops* rw, int width, int height) {
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    {
        FilledAllocations filled;
        s = IMG_LoadSizedSVG_RW(rw, width, height);
    }
    SDL_RWclose(rw);
    return argb(s);
}

bool ArtLoader::isOpaque(const SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

namespace {
paint::Pixels pixelsOf(SDL_Surface* s) { return paint::Pixels{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4}; }

std::size_t bytesOf(const SDL_Surface* s) { return static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4; }

// The picture as runs, when it is big enough to be worth it and they are much smaller.
std::unique_ptr<paint::Runs> runsFor(SDL_Surface* s) {
    if (!s || bytesOf(s) < ArtLoader::runsMinBytes || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s) || s->pitch % 4 != 0)
        return nullptr;
    std::optional<paint::Runs> runs = paint::encodeRuns(pixelsOf(s));
    return runs ? std::make_unique<paint::Runs>(std::move(*runs)) : nullptr;
}

// Hands the picture over in the form asked for: runs for the painter where there are runs,
// else pixels (runs decoded for a renderer that uploads pixels).
void hand(Art& art, SDL_Surface* surface, std::unique_ptr<paint::Runs> runs, bool wantRuns) {
    if (wantRuns && runs) {
        SurfaceFree{}(surface);
        art.opaque = runs->opaque();
        art.runs = std::move(runs);
        return;
    }
    if (!surface && runs) surface = ArtLoader::surfaceOf(*runs);
    art.surface.reset(surface);
    art.opaque = surface && ArtLoader::isOpaque(surface);
}
} // namespace

SDL_Surface* ArtLoader::surfaceOf(const paint::Runs& runs) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, runs.w, runs.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && (SDL_MUSTLOCK(s) || s->pitch % 4 != 0)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    if (s) paint::decode(runs, pixelsOf(s));
    return s;
}

namespace {
// A big picture is rasterised whole before it is made runs, so two at once would hold two
// backgrounds' pixels beside the screen's: the peak of a first start (nothing in the art
// cache yet). Big ones take turns, on whichever thread; small ones never wait.
std::mutex& bigPictureTurn() {
    static std::mutex m;
    return m;
}
} // namespace

Art ArtLoader::make(const ArtRequest& r, const ArtCache& cache) {
    Art art;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<paint::Runs> runs;
    std::unique_lock bigTurn(bigPictureTurn(), std::defer_lock); // taken only to rasterise
    if (!r.placeholder) {
        std::string svg;
        CachedPicture cached;
        if (!readFile(r.path, svg) || svg.empty()) {
            art.problem = "cannot read sprite " + Log::escape(r.path);
        } else if (svg.find("<svg") == std::string::npos) {
            // Not handed to the rasteriser, which leaks on text it cannot parse.
            art.problem = "sprite " + Log::escape(r.path) + " is not an SVG picture";
        } else if (cache.enabled() && (cached = cache.load(svg, r.width, r.height))) {
            // A big picture on disk as pixels did not encode when it was written: not tried again.
            art.fromCache = true;
            surface = cached.surface.release();
            runs = std::move(cached.runs);
        } else {
            if (std::max(r.width, r.height) >= bigPictureSide) bigTurn.lock();
            if ((surface = rasterise(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), r.width, r.height))) {
                // Kept on disk as runs where they are much smaller, whoever asked: a warm start
                // reads a tenth of the bytes. The file's bytes name it, so an edited file is drawn afresh.
                runs = runsFor(surface);
                const bool keep = bytesOf(surface) <= ArtCache::maxBytes;
                if (runs && r.runs) { // the pixels are not needed any more: the next big one may start
                    SurfaceFree{}(surface);
                    surface = nullptr;
                    bigTurn = {};
                }
                if (cache.enabled() && keep && !(runs ? cache.store(svg, r.width, r.height, *runs) : cache.store(svg, r.width, r.height, surface)))
                    art.cacheProblem = "art cache: cannot write " + Log::escape(cache.folder().string()) +
                                       "; pictures are drawn again each start";
            } else {
                art.problem = "cannot rasterise sprite " + Log::escape(r.path) + ": " + IMG_GetError();
            }
        }
    }
    if (!surface && !runs) {
        if (!art.problem.empty()) art.problem += "; drawing a placeholder";
        surface = rasterise(SDL_RWFromConstMem(placeholderSvg.data(), static_cast<int>(placeholderSvg.size())), r.width, r.height);
        if (r.runs) runs = runsFor(surface);
    }
    hand(art, surface, std::move(runs), r.runs);
    return art;
}

namespace {
// The font library is one for the process and not for several threads at once: every use of
// it (starting it, faces, rendering, stopping it) holds this lock.
std::mutex& fontLibrary() {
    static std::mutex m;
    return m;
}
} // namespace

struct ArtLoader::Fonts {
    struct Open {
        TTF_Font* font = nullptr; // null: the file cannot be opened; not tried again
        int size = 0;             // the pixel size it is set to now
    };
    // One face per file, set to each size as it is asked for: every face opened keeps its own
    // copy of the file's shaping tables. (Texts are kept drawn, so sizes seldom change.)
    std::map<std::string, Open> byFile;
    bool ready = false;
    std::string problem; // why texts cannot be drawn

    Fonts() {
        std::lock_guard lock(fontLibrary());
        ready = TTF_Init() == 0; // counted: each loader takes and returns one reference
        if (!ready) problem = std::string("text disabled: ") + TTF_GetError();
    }
    ~Fonts() {
        std::lock_guard lock(fontLibrary());
        for (auto& [path, open] : byFile)
            if (open.font) TTF_CloseFont(open.font);
        if (ready) TTF_Quit();
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // With the library's lock held.
    TTF_Font* sized(const std::string& path, int pixelSize, std::string& why) {
        if (auto it = byFile.find(path); it != byFile.end()) {
            Open& open = it->second;
            if (!open.font) {
                why = "cannot open font " + Log::escape(path);
                return nullptr;
            }
            if (open.size == pixelSize) return open.font;
            if (TTF_SetFontSize(open.font, pixelSize) != 0) {
                why = "cannot size font " + Log::escape(path) + ": " + TTF_GetError();
                open.size = 0; // unknown now: set again next time
                return nullptr;
            }
            open.size = pixelSize;
            return open.font;
        }
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
        if (!f) why = "cannot open font " + Log::escape(path) + ": " + TTF_GetError();
        byFile[path] = Open{f, pixelSize};
        return f;
    }
};

bool ArtLoader::textReady() const { return fonts_->ready; }
const std::string& ArtLoader::textProblem() const { return fonts_->problem; }

Art ArtLoader::makeText(const ArtRequest& r) {
    Art art;
    std::lock_guard lock(fontLibrary());
    if (!fonts_->ready) {
        art.problem = fonts_->problem;
        return art;
    }
    TTF_Font* f = fonts_->sized(r.path, std::max(r.pixelSize, 1), art.problem);
    if (!f) return art;
    TTF_SetFontWrappedAlign(f, r.align < 0 ? TTF_WRAPPED_ALIGN_LEFT : r.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, r.utf8.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(r.width, 0)));
    if (!s) {
        art.problem = "cannot render text in " + Log::escape(r.path) + ": " + TTF_GetError();
        return art;
    }
    s = argb(s);
    hand(art, s, r.runs ? runsFor(s) : nullptr, r.runs);
    return art;
}

Art ArtLoader::makeNow(const ArtRequest& r) { return r.text ? makeText(r) : make(r, cache()); }

int ArtLoader::defaultWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    return std::clamp(usableCores() - 1, 1, 2);
#endif
}

ArtLoader::ArtLoader(ArtCache cache, int workers) : cache_(std::move(cache)), fonts_(std::make_unique<Fonts>()) {
    for (int i = 0; i < workers; ++i) {
        SDL_Thread* t = SDL_CreateThread(
            [](void* self) {
                static_cast<ArtLoader*>(self)->work();
                return 0;
            },
            "art", this);
        if (!t) break; // fewer workers (none: request() makes pictures itself)
        threads_.push_back(t);
    }
}

ArtLoader::~ArtLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
}

void ArtLoader::setCache(ArtCache cache) {
    std::lock_guard lock(mutex_);
    cache_ = std::move(cache);
}

ArtCache ArtLoader::cache() const {
    std::lock_guard lock(mutex_);
    return cache_;
}

ArtLoader::Entry* ArtLoader::find(const std::string& key, std::uint64_t id) {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.id == id ? &it->second : nullptr;
}

void ArtLoader::request(const std::string& key, ArtRequest r, std::weak_ptr<const void> owner, bool urgent) {
    std::unique_lock lock(mutex_);
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Asked for again in a hurry: moved ahead (the old place in the queue is skipped).
        if (urgent && it->second.state == State::Queued) {
            queue_.push_front(Job{key, it->second.id});
            wake_.notify_one();
        }
        return;
    }
    if (stopping_) return;
    Entry& e = entries_[key];
    e.request = std::move(r);
    e.owner = std::move(owner);
    e.id = nextId_++;
    if (threads_.empty()) {
        // No workers: made here and now, as a worker would.
        e.state = State::Running;
        const ArtRequest req = e.request;
        const ArtCache cache = cache_;
        const std::uint64_t id = e.id;
        lock.unlock();
        Art art = req.text ? makeText(req) : make(req, cache);
        lock.lock();
        if (Entry* again = find(key, id)) {
            again->art = std::move(art);
            again->state = State::Done;
        }
        return;
    }
    if (urgent) queue_.push_front(Job{key, e.id});
    else queue_.push_back(Job{key, e.id});
    wake_.notify_one();
}

bool ArtLoader::requested(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.count(key) != 0;
}

std::optional<Art> ArtLoader::take(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.state != State::Done) return std::nullopt;
    std::optional<Art> art = std::move(it->second.art);
    entries_.erase(it);
    return art;
}

std::vector<ArtLoader::Finished> ArtLoader::takeFinished() {
    std::vector<Finished> out;
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.state == State::Done && it->second.art) {
            std::shared_ptr<const void> owner = it->second.owner.lock();
            if (owner || unowned(it->second.owner)) out.push_back(Finished{it->first, std::move(*it->second.art), std::move(owner)});
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

std::optional<Art> ArtLoader::wait(const std::string& key) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    const std::uint64_t id = it->second.id;
    if (it->second.state == State::Queued && !unowned(it->second.owner) && it->second.owner.expired()) {
        entries_.erase(it);
        return std::nullopt;
    }
    if (it->second.state == State::Queued) {
        // Not started yet: this thread makes it rather than wait for a worker to get to it.
        it->second.state = State::Running;
        const ArtRequest req = it->second.request;
        const ArtCache cache = cache_;
        lock.unlock();
        Art art = req.text ? makeText(req) : make(req, cache);
        lock.lock();
        Entry* e = find(key, id);
        if (!e) return std::nullopt;
        entries_.erase(key);
        done_.notify_all();
        return art;
    }
    done_.wait(lock, [&] {
        const Entry* e = find(key, id);
        return !e || e->state == State::Done;
    });
    Entry* e = find(key, id);
    if (!e) return std::nullopt;
    std::optional<Art> art = std::move(e->art);
    entries_.erase(key);
    return art;
}

bool ArtLoader::awaitFinished(double seconds) {
    std::unique_lock lock(mutex_);
    auto finished = [&] {
        return std::any_of(entries_.begin(), entries_.end(), [](const auto& kv) { return kv.second.state == State::Done; });
    };
    return done_.wait_for(lock, std::chrono::duration<double>(seconds), finished);
}

void ArtLoader::cancel(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
    done_.notify_all();
}

std::size_t ArtLoader::dropOrphans() {
    std::lock_guard lock(mutex_);
    const std::size_t n = std::erase_if(entries_, [](const auto& kv) {
        return !unowned(kv.second.owner) && kv.second.owner.expired();
    });
    if (n) done_.notify_all();
    return n;
}

std::size_t ArtLoader::outstanding() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& kv) { return kv.second.state != State::Done; }));
}

void ArtLoader::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        Entry* e = find(job.key, job.id);
        if (!e || e->state != State::Queued) continue; // taken, cancelled or moved ahead
        if (!unowned(e->owner) && e->owner.expired()) {
            entries_.erase(job.key);
            done_.notify_all();
            continue;
        }
        e->state = State::Running;
        const ArtRequest req = e->request;
        const ArtCache cache = cache_;
        lock.unlock();
        Art art = req.text ? makeText(req) : make(req, cache);
        lock.lock();
        if (Entry* again = find(job.key, job.id)) {
            again->art = std::move(art);
            again->state = State::Done;
        }
        done_.notify_all();
        // A cancelled picture is freed here, with the lock held: it is only memory.
    }
}

} // namespace eng::sdl
