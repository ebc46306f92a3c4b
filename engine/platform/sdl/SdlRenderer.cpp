#include "engine/platform/sdl/SdlRenderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/FrameCompare.hpp"
#include "engine/platform/sdl/Painter.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng::sdl {
namespace {
constexpr std::size_t cacheBudgetBytes = std::size_t{256} << 20;
constexpr int boxMargin = 1;
constexpr const char* fontFolder = "/usr/share/fonts/truetype/noto/";

SDL_Color toSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

paint::Pixels pixelsOf(SDL_Surface* s) {
    return paint::Pixels{static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}
paint::Rect rectOf(const SDL_Rect& r) { return paint::Rect{r.x, r.y, r.w, r.h}; }
paint::Tint tintOf(SDL_Color c) { return paint::Tint{c.r, c.g, c.b, c.a}; }
} // namespace

bool SdlRenderer::paintable(const SDL_Surface* s) {
    return s && s->pixels && s->w > 0 && s->h > 0 && s->pitch % 4 == 0 &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

SdlRenderer::SdlRenderer(SDL_Surface* target) : surface_(target), crew_(std::make_unique<PaintCrew>()) {
    if (!paintable(target)) warnOnce("cannot paint on this surface; nothing will be drawn");
    if (!loader_->textReady()) warnOnce(loader_->textProblem());
}

void SdlRenderer::setPaintHelpers(int helpers) {
    if (surface_) crew_ = std::make_unique<PaintCrew>(helpers);
}

void SdlRenderer::setSurface(SDL_Surface* target) {
    surface_ = target;
    forget();
}

bool SdlRenderer::outputSize(int& w, int& h) const {
    if (target_) return SDL_GetRendererOutputSize(target_, &w, &h) == 0 && w > 0 && h > 0;
    if (!paintable(surface_)) return false;
    w = surface_->w;
    h = surface_->h;
    return true;
}

void SdlRenderer::dropTexture(Texture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    SurfaceFree{}(t.pixels);
    stats_.cachedBytes -= t.bytes;
    t.bytes = 0;
    t.texture = nullptr;
    t.pixels = nullptr;
    t.runs.reset();
}

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target_(target) {
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(target_, &info) == 0;
    software_ = known && info.name && std::string_view(info.name) == "software";
    if (known && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxSide_ = std::min({maxSide_, info.max_texture_width, info.max_texture_height});
    if (!loader_->textReady()) warnOnce(loader_->textProblem());
}

SdlRenderer::~SdlRenderer() {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    for (auto& [key, t] : textures_) dropTexture(t);
}

int SdlRenderer::bucketSize(float pixels) {
    const int px = std::max(1, static_cast<int>(std::ceil(std::min(pixels, 16384.0f))));
    int step = 8;
    if (px > 64) {
        int pow2 = 64;
        while (pow2 * 2 <= px) pow2 *= 2;
        step = pow2 / 8;
    }
    return (px + step - 1) / step * step;
}

std::string SdlRenderer::fontPath(const std::string& name) {
    if (name.empty()) return std::string(fontFolder) + "NotoSans-Regular.ttf";
    if (name.front() == '/') return name;
    return std::string(fontFolder) + name + ".ttf";
}

void SdlRenderer::warnOnce(const std::string& what) {
    if (warned_.insert(what).second) log("render: " + Log::escape(what));
}

void SdlRenderer::views(const DrawList& list, int outW, int outH, glm::mat3& world, float& ppu, glm::mat3& screen, float& ky) {
    const float w = static_cast<float>(outW), h = static_cast<float>(outH);
    // World: square pixels, the camera's height fills the output's height.
    ppu = h / (2.0f * std::max(list.cameraHalfHeight, 1e-4f));
    world = glm::mat3(1.0f);
    world[0] = {ppu, 0, 0};
    world[1] = {0, -ppu, 0};
    world[2] = {0.5f * w - ppu * list.cameraPosition.x, 0.5f * h + ppu * list.cameraPosition.y, 1};
    // Screen: the list's pixels, stretched to the output should they differ.
    const float kx = w / std::max(list.screenSize.x, 1.0f);
    ky = h / std::max(list.screenSize.y, 1.0f);
    screen = glm::mat3(1.0f);
    screen[0] = {kx, 0, 0};
    screen[1] = {0, -ky, 0};
    screen[2] = {0, h, 1};
}

void SdlRenderer::prepare(const DrawList& list, std::vector<Quad>& out) {
    // A frame that waits first looks without waiting, which asks for all its missing art at
    // once (the workers share it); only a frame that found some missing is made again, waiting.
    const bool wait = waitForArt_;
    waitForArt_ = false;
    lookingAhead_ = wait; // no stand-in: the frame is made again with its own art
    makeQuads(list, out);
    waitForArt_ = wait;
    lookingAhead_ = false;
    if (wait && missingArt_ > 0) makeQuads(list, out);
}

void SdlRenderer::makeQuads(const DrawList& list, std::vector<Quad>& out) {
    out.clear();
    missingArt_ = 0;
    standIns_ = 0;
    glm::mat3 world, screen;
    float ppu = 1.0f, ky = 1.0f;
    views(list, outW_, outH_, world, ppu, screen, ky);
    out.reserve(list.items.size());
    for (const DrawItem& item : list.items) {
        const bool isWorld = item.space == DrawItem::Space::World;
        out.push_back(makeQuad(item, isWorld ? world : screen, isWorld ? ppu : ky));
    }
}

void SdlRenderer::render(const DrawList& list) {
    forget();
    if (!renderChanged(list)) renderWhole(list); // the output is always drawn
}

void SdlRenderer::renderWhole(const DrawList& list) {
    retiredRuns_.clear(); // the last frame's quads are only compared from now on, never drawn
    // Drawn whole, it is drawn with all its art.
    const bool wasWaiting = waitForArt_;
    waitForArt_ = true;
    artPending_ = false;
    releaseDropped(list); // before any new art is taken in
    collectArt();
    ++frame_;
    stats_.drawCalls = 0;
    stats_.itemsDrawn = 0;
    if (!outputSize(outW_, outH_)) return;
    prepare(list, quads_);
    releaseSpareSizes();
    if (surface_) paintRegions(quads_, {SDL_Rect{0, 0, outW_, outH_}}, toSdl(list.clearColor));
    else drawRegion(quads_, SDL_Rect{0, 0, outW_, outH_}, toSdl(list.clearColor), false);
    damage_.assign(1, SDL_Rect{0, 0, outW_, outH_});
    stats_.pixelsRedrawn = static_cast<std::uint64_t>(outW_) * static_cast<std::uint64_t>(outH_);
    if (frame_ % 60 == 0 || stats_.cachedBytes > cacheBudgetBytes) evict();
    stats_.cachedTextures = textures_.size();
    waitForArt_ = wasWaiting;
}

namespace {
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
std::uint64_t area(const SDL_Rect& r) { return static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h); }

// A few rectangles covering what changed: touching ones merge, and past a handful
// everything merges into one, since each region costs a pass over the items.
void addDamage(std::vector<SDL_Rect>& damage, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (std::size_t i = 0; i < damage.size();) {
        const SDL_Rect u = unite(damage[i], r);
        if (overlaps(damage[i], r) || area(u) <= area(damage[i]) + area(r) + area(r) / 2) {
            r = u;
            damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    damage.push_back(r);
    if (damage.size() > 6) {
        SDL_Rect all = damage[0];
        for (const SDL_Rect& d : damage) all = unite(all, d);
        damage.assign(1, all);
    }
}
} // namespace

bool SdlRenderer::ensureFrame() {
    if (noFrameTexture_) return false;
    if (frameTexture_ && frameW_ == outW_ && frameH_ == outH_) return true;
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    havePrevious_ = false;
    // In the window's own format the copy to the screen is a plain copy, not a conversion.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Window* window = SDL_RenderGetWindow(target_)) {
        const Uint32 own = SDL_GetWindowPixelFormat(window);
        if (own != SDL_PIXELFORMAT_UNKNOWN) format = own;
    }
    frameTexture_ = SDL_CreateTexture(target_, format, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
    if (!frameTexture_) {
        // Without a texture to keep the frame in, every change redraws the whole frame.
        warnOnce(std::string("no frame texture, drawing whole frames: ") + SDL_GetError());
        noFrameTexture_ = true;
        return false;
    }
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    frameW_ = outW_;
    frameH_ = outH_;
    return true;
}

bool SdlRenderer::renderChanged(const DrawList& list) {
    retiredRuns_.clear(); // the last frame's quads are only compared from now on, never drawn
    int ow = 0, oh = 0;
    damage_.clear();
    artPending_ = false;
    if (!outputSize(ow, oh)) return false;
    // A new view or items come and gone (a popup opening, a burst of confetti, the camera
    // shaking) likely change much: the painting crew wakes while the frame is made ready.
    if (surface_ && crew_ && (!havePrevious_ || ow != outW_ || oh != outH_ || !sameView(list, previous_) ||
                              list.items.size() != previous_.items.size()))
        crew_->ready();
    releaseDropped(list); // before any new art is taken in
    collectArt();
    if (surface_ && (ow != outW_ || oh != outH_)) havePrevious_ = false;
    outW_ = ow;
    outH_ = oh;
    // A surface keeps its own pixels: it is the kept frame.
    if (!surface_ && !ensureFrame()) {
        renderWhole(list);
        return true;
    }
    ++frame_;
    stats_.drawCalls = 0;
    stats_.itemsDrawn = 0;
    prepare(list, quads_);
    releaseSpareSizes();
    // Art still being made: the output keeps its last picture (a level appears whole, never
    // half drawn), and the next call tries again. A sprite drawn from another size of itself
    // meanwhile is drawn again when its own arrives.
    artPending_ = missingArt_ > 0 || standIns_ > 0;
    if (missingArt_ > 0) {
        stats_.pixelsRedrawn = 0;
        return false;
    }

    std::vector<SDL_Rect> damage;
    const SDL_Rect whole{0, 0, outW_, outH_};
    if (!havePrevious_ || !sameView(list, previous_)) {
        damage.push_back(whole);
    } else {
        // The two lists are walked side by side, an item that came or went skipped over, so a
        // particle dying does not shift everything drawn after it into the damage. The pairs
        // kept are the same items in the same order: a pixel no unpaired item touches is made
        // of the same quads as before, so it keeps its value.
        const std::size_t n = list.items.size(), m = previous_.items.size();
        auto same = [&](std::size_t i, std::size_t j) {
            return sameRect(quads_[i].box, previousQuads_[j].box) && quads_[i].texture == previousQuads_[j].texture &&
                   quads_[i].image == previousQuads_[j].image && quads_[i].runs == previousQuads_[j].runs &&
                   sameItem(list.items[i], previous_.items[j]);
        };
        // What is drawn last (the interface, a popup) mostly stands still: matched from the end
        // first, it stays out of the damage however many items came or went before it.
        std::size_t tail = 0;
        while (tail < n && tail < m && same(n - 1 - tail, m - 1 - tail)) ++tail;
        const std::size_t n0 = n - tail, m0 = m - tail;
        std::size_t i = 0, j = 0;
        while (i < n0 && j < m0) {
            if (same(i, j)) {
                ++i;
                ++j;
                continue;
            }
            std::size_t gone = 0, came = 0; // old items skipped, new ones skipped
            for (std::size_t k = 1; k <= resyncItems && gone + came == 0; ++k) {
                if (j + k < m0 && same(i, j + k)) gone = k;
                else if (i + k < n0 && same(i + k, j)) came = k;
            }
            if (gone + came == 0) gone = came = 1; // changed where it stands
            for (; gone > 0; --gone, ++j) addDamage(damage, previousQuads_[j].box);
            for (; came > 0; --came, ++i) addDamage(damage, quads_[i].box);
        }
        for (; j < m0; ++j) addDamage(damage, previousQuads_[j].box);
        for (; i < n0; ++i) addDamage(damage, quads_[i].box);
    }
    stats_.pixelsRedrawn = 0;
    const bool locked = surface_ && SDL_MUSTLOCK(surface_);
    if (locked && SDL_LockSurface(surface_) != 0) {
        // Nothing painted: the next frame must not take this one as drawn.
        forget();
        return false;
    }
    if (!damage.empty()) {
        if (target_) SDL_SetRenderTarget(target_, frameTexture_);
        const SDL_Color clear = toSdl(list.clearColor);
        regions_.clear();
        for (SDL_Rect d : damage) {
            for (bool grown = true; grown;) {
                grown = false;
                for (const Quad& q : quads_) {
                    if (q.clipSafe || q.box.w <= 0 || !overlaps(q.box, d)) continue;
                    SDL_Rect inside = q.box;
                    if (!SDL_IntersectRect(&inside, &whole, &inside)) continue;
                    const SDL_Rect u = unite(d, inside);
                    if (!sameRect(u, d)) {
                        d = u;
                        grown = true;
                    }
                }
            }
            if (!SDL_IntersectRect(&d, &whole, &d)) continue;
            if (surface_) regions_.push_back(d);
            else drawRegion(quads_, d, clear, !sameRect(d, whole));
            damage_.push_back(d);
            stats_.pixelsRedrawn += area(d);
        }
        if (surface_) paintRegions(quads_, regions_, clear);
        if (target_) SDL_SetRenderTarget(target_, nullptr);
    }
    if (locked) SDL_UnlockSurface(surface_);
    previous_ = list;
    std::swap(previousQuads_, quads_);
    havePrevious_ = true;
    if (frame_ % 60 == 0 || stats_.cachedBytes > cacheBudgetBytes) evict();
    stats_.cachedTextures = textures_.size();
    if (stats_.pixelsRedrawn == 0) return false;
    if (target_) SDL_RenderCopy(target_, frameTexture_, nullptr, nullptr);
    return true;
}

std::size_t SdlRenderer::firstSeen(const std::vector<Quad>& quads, const SDL_Rect& region, bool& covered) {
    for (std::size_t i = quads.size(); i-- > 0;) {
        const Quad& q = quads[i];
        if (q.square && !q.blend && q.box.x + 1 <= region.x && q.box.y + 1 <= region.y &&
            q.box.x + q.box.w - 1 >= region.x + region.w && q.box.y + q.box.h - 1 >= region.y + region.h) {
            covered = true;
            return i;
        }
    }
    covered = false;
    return 0;
}

void SdlRenderer::paintRegions(const std::vector<Quad>& quads, const std::vector<SDL_Rect>& regions, SDL_Color clear) {
    struct Part {
        SDL_Rect region;
        std::size_t first;
        bool covered;
        int row; // of the frame's rows, counted region after region
    };
    std::vector<Part> parts;
    parts.reserve(regions.size());
    std::int64_t pixels = 0;
    int rows = 0;
    for (const SDL_Rect& r : regions) {
        bool covered = false;
        const std::size_t first = firstSeen(quads, r, covered);
        for (std::size_t i = first; i < quads.size(); ++i) {
            if (quads[i].box.w <= 0 || !overlaps(quads[i].box, r)) continue;
            ++stats_.drawCalls;
            ++stats_.itemsDrawn;
        }
        parts.push_back({r, first, covered, rows});
        pixels += std::int64_t{r.w} * r.h;
        rows += r.h;
    }
    auto alone = [&] {
        for (const Part& p : parts) paintRegion(quads, p.region, clear, p.first, p.covered);
    };
    if (!crew_ || crew_->helpers() == 0) return alone();
    // Bands of equal rows would leave one helper with the confetti while the others copy sky:
    // each row's work is estimated (pixels blended count eight, pixels copied one) and the
    // bands cut where the running total reaches each band's share.
    rowWork_.assign(static_cast<std::size_t>(rows) + 1, 0);
    auto add = [&](int from, int to, std::int64_t work) {
        rowWork_[static_cast<std::size_t>(from)] += work;
        rowWork_[static_cast<std::size_t>(to)] -= work;
    };
    for (const Part& p : parts) {
        if (!p.covered) add(p.row, p.row + p.region.h, p.region.w);
        for (std::size_t i = p.first; i < quads.size(); ++i) {
            SDL_Rect in;
            if (quads[i].box.w <= 0 || !SDL_IntersectRect(&quads[i].box, &p.region, &in)) continue;
            add(p.row + in.y - p.region.y, p.row + in.y - p.region.y + in.h, std::int64_t{in.w} * (quads[i].blend ? 8 : 1));
        }
    }
    // Running totals: rowWork_[k] becomes the work of rows before k, `sum` the whole frame's.
    std::int64_t each = 0, sum = 0;
    for (std::int64_t& w : rowWork_) {
        each += w;
        w = sum;
        sum += each;
    }
    // A big change, or a small one with much drawn on it (a burst of confetti in one corner).
    const int bands = pixels >= bandedPixels || sum >= bandedWork ? std::clamp(rows / minBandRows, 1, maxBands) : 1;
    if (bands == 1) return alone();
    std::vector<int> cuts(static_cast<std::size_t>(bands) + 1, rows);
    cuts[0] = 0;
    for (int b = 1; b < bands; ++b) {
        const std::int64_t share = sum / bands * b + sum % bands * b / bands;
        cuts[static_cast<std::size_t>(b)] = static_cast<int>(std::lower_bound(rowWork_.begin(), rowWork_.end(), share) - rowWork_.begin());
        cuts[static_cast<std::size_t>(b)] = std::clamp(cuts[static_cast<std::size_t>(b)], cuts[static_cast<std::size_t>(b) - 1], rows);
    }
    crew_->run(bands, [&](int b) {
        const int from = cuts[static_cast<std::size_t>(b)], to = cuts[static_cast<std::size_t>(b) + 1];
        for (const Part& p : parts) {
            const int y0 = std::max(from, p.row) - p.row, y1 = std::min(to, p.row + p.region.h) - p.row;
            if (y1 > y0)
                paintRegion(quads, SDL_Rect{p.region.x, p.region.y + y0, p.region.w, y1 - y0}, clear, p.first, p.covered);
        }
    });
}

void SdlRenderer::drawRegion(const std::vector<Quad>& quads, const SDL_Rect& region, SDL_Color clear, bool clipped) {
    bool covered = false;
    const std::size_t first = firstSeen(quads, region, covered);
    if (!covered) {
        // A filled rect keeps to its own pixels: no clip needed.
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(target_, &region);
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    // Items that are not clip-safe lie wholly inside the region and are drawn unclipped,
    // exactly as a whole frame draws them.
    bool clipOn = false;
    for (std::size_t i = first; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        if (q.box.w <= 0 || !overlaps(q.box, region)) continue;
        const bool wantClip = clipped && q.clipSafe;
        if (wantClip != clipOn) {
            flush();
            SDL_RenderSetClipRect(target_, wantClip ? &region : nullptr);
            clipOn = wantClip;
        }
        quad(q);
    }
    flush();
    if (clipOn) SDL_RenderSetClipRect(target_, nullptr);
}

void SdlRenderer::paintRegion(const std::vector<Quad>& quads, const SDL_Rect& region, SDL_Color clear, std::size_t first,
                              bool covered) const {
    const paint::Pixels to = pixelsOf(surface_);
    const paint::Rect clip = rectOf(region);
    if (!covered)
        paint::fillRect(to, clip, (Uint32{clear.a} << 24) | (Uint32{clear.r} << 16) | (Uint32{clear.g} << 8) | clear.b);
    // Every quad is exact under a clip here: each is painted only where the region needs it.
    for (std::size_t i = first; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        if (q.box.w <= 0 || !overlaps(q.box, region)) continue;
        const paint::Mode mode = q.blend ? paint::Mode::Blend : paint::Mode::Copy;
        if (q.runs) paint::drawImage(to, clip, *q.runs, q.corners, tintOf(q.color), mode);
        else if (q.image) paint::drawImage(to, clip, pixelsOf(q.image), q.corners, tintOf(q.color), mode);
        else paint::fillQuad(to, clip, q.corners, tintOf(q.color), mode);
    }
}

SdlRenderer::Quad SdlRenderer::makeQuad(const DrawItem& item, const glm::mat3& toPixels, float unitPixels) {
    Quad q;
    if (item.color.a <= 0.0f) return q;
    const glm::mat3 m = toPixels * item.transform;
    q.color = toSdl(item.color);
    auto finish = [&](const Texture* t) {
        SDL_Texture* tex = t ? t->texture : nullptr;
        const bool opaque = !t || t->opaque;
        const int texW = t ? t->w : 0, texH = t ? t->h : 0;
        q.texture = tex;
        q.image = t ? t->pixels : nullptr;
        q.runs = t ? t->runs.get() : nullptr;
        q.texSide = std::max(texW, texH);
        q.blend = !(opaque && q.color.a == 255);
        // Turned by a half turn, a quad is square but for float noise in the sine: made exactly
        // square it is copied, not cut into tiles of triangles whose seams can open by a pixel.
        auto align = [](float& a, float& b) {
            if (std::abs(a - b) < 1e-3f) b = a;
        };
        align(q.corners[0].y, q.corners[1].y);
        align(q.corners[1].x, q.corners[2].x);
        align(q.corners[3].y, q.corners[2].y);
        align(q.corners[0].x, q.corners[3].x);
        float minX = q.corners[0].x, maxX = minX, minY = q.corners[0].y, maxY = minY;
        for (int i = 1; i < 4; ++i) {
            minX = std::min(minX, q.corners[i].x);
            maxX = std::max(maxX, q.corners[i].x);
            minY = std::min(minY, q.corners[i].y);
            maxY = std::max(maxY, q.corners[i].y);
        }
        if (maxX < 0.0f || maxY < 0.0f || minX > static_cast<float>(outW_) || minY > static_cast<float>(outH_)) return;
        // A pixel of margin: edge pixels are those whose centres the quad covers.
        const float edge = static_cast<float>(boxMargin);
        const int x0 = static_cast<int>(std::floor(std::max(minX, -edge))) - boxMargin;
        const int y0 = static_cast<int>(std::floor(std::max(minY, -edge))) - boxMargin;
        const int x1 = static_cast<int>(std::ceil(std::min(maxX, static_cast<float>(outW_) + edge))) + boxMargin;
        const int y1 = static_cast<int>(std::ceil(std::min(maxY, static_cast<float>(outH_) + edge))) + boxMargin;
        q.box = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        q.square = q.corners[0].y == q.corners[1].y && q.corners[1].x == q.corners[2].x &&
                   q.corners[2].y == q.corners[3].y && q.corners[3].x == q.corners[0].x;
        if (surface_) {
            q.clipSafe = true; // the painter's pixels never depend on the clip
        } else if (q.square && tex) {
            const float w = q.corners[1].x - q.corners[0].x, h = q.corners[3].y - q.corners[0].y;
            q.clipSafe = std::abs(w - static_cast<float>(texW)) < 0.01f && std::abs(h - static_cast<float>(texH)) < 0.01f;
        } else {
            q.clipSafe = q.square;
        }
    };

    if (item.kind == DrawItem::Kind::Text) {
        if (item.text.empty()) return q;
        const int px = std::max(1, static_cast<int>(std::lround(item.fontSize * unitPixels)));
        const int wrap = item.boxSize.x > 0.0f ? std::max(1, static_cast<int>(std::lround(item.boxSize.x * unitPixels))) : 0;
        Texture* t = textTexture(item, px, wrap);
        if (!t || !t->drawable()) return q;
        if (t->runs && !upright(m)) keepAsPixels(*t);
        const float tw = static_cast<float>(t->w) / unitPixels, th = static_cast<float>(t->h) / unitPixels;
        const float bw = item.boxSize.x;
        const float x0 = item.align < 0 ? -0.5f * bw : item.align > 0 ? 0.5f * bw - tw : -0.5f * tw;
        const glm::vec2 local[4] = {{x0, 0.5f * th}, {x0 + tw, 0.5f * th}, {x0 + tw, -0.5f * th}, {x0, -0.5f * th}};
        for (int i = 0; i < 4; ++i) q.corners[i] = apply(m, local[i]);
        finish(t);
        return q;
    }

    // The unit square, top-left first (texture rows run top down).
    q.corners[0] = apply(m, {-0.5f, 0.5f});
    q.corners[1] = apply(m, {0.5f, 0.5f});
    q.corners[2] = apply(m, {0.5f, -0.5f});
    q.corners[3] = apply(m, {-0.5f, -0.5f});
    if (item.kind == DrawItem::Kind::Rect) {
        finish(nullptr);
        return q;
    }
    std::string key;
    int side = 0;
    if (!spriteKey(item, toPixels, key, side)) return q;
    Texture* t = spriteTexture(item.sprite, key, side, surface_ && upright(m));
    if (!t || !t->drawable()) return q;
    if (t->runs && !upright(m)) keepAsPixels(*t);
    finish(t);
    return q;
}

bool SdlRenderer::isSizeOf(std::string_view key, std::string_view path) {
    return key.size() > path.size() + 1 && key.starts_with(path) && key[path.size()] == '@' &&
           key.find_first_not_of("0123456789", path.size() + 1) == std::string_view::npos;
}

bool SdlRenderer::spriteKey(const DrawItem& item, const glm::mat3& toPixels, std::string& key, int& longSide) const {
    if (item.kind != DrawItem::Kind::Sprite || !item.sprite || item.color.a <= 0.0f) return false;
    const glm::mat3 m = toPixels * item.transform;
    const float wpx = glm::length(glm::vec2(m[0])), hpx = glm::length(glm::vec2(m[1]));
    if (wpx < 0.5f && hpx < 0.5f) return false;
    // Rasterise for the longer side of the drawing, keeping the file's aspect.
    const glm::vec2 size = glm::max(item.sprite->size, glm::vec2(1e-4f));
    const float drawn = size.x >= size.y ? std::max(wpx, hpx * size.x / size.y) : std::max(hpx, wpx * size.y / size.x);
    longSide = std::min(bucketSize(drawn), maxSide_);
    key = item.sprite->path;
    key += '@';
    key += std::to_string(longSide);
    return true;
}

std::size_t SdlRenderer::pictureBytes(const Sprite& sprite, int longSide) {
    const glm::vec2 size = glm::max(sprite.size, glm::vec2(1e-4f));
    const double shortSide = std::ceil(static_cast<double>(longSide) * std::min(size.x, size.y) / std::max(size.x, size.y));
    return static_cast<std::size_t>(longSide) * static_cast<std::size_t>(shortSide) * 4;
}

ArtRequest SdlRenderer::artRequest(const Sprite& sprite, int longSide, bool forPainter) {
    const bool wide = sprite.size.x >= sprite.size.y;
    ArtRequest r{sprite.path, sprite.placeholder, wide ? longSide : 0, wide ? 0 : longSide};
    r.runs = forPainter;
    return r;
}

void SdlRenderer::requestArt(const DrawList& list, int w, int h, bool urgent) {
    glm::mat3 world, screen;
    float ppu = 1.0f, ky = 1.0f;
    views(list, w, h, world, ppu, screen, ky);
    std::string key;
    int side = 0;
    for (const DrawItem& item : list.items) {
        if (!spriteKey(item, item.space == DrawItem::Space::World ? world : screen, key, side) || textures_.count(key)) continue;
        // Asked for ahead, a big picture would be held beside the level still showing (two
        // backgrounds at once); it is read back from the art cache when its level comes.
        if (!urgent && pictureBytes(*item.sprite, side) >= prefetchMaxBytes) continue;
        loader_->request(key, artRequest(*item.sprite, side, runsFor(item, item.space == DrawItem::Space::World ? world : screen)),
                         item.sprite, urgent);
    }
}

void SdlRenderer::prefetch(const DrawList& list) {
    int w = 0, h = 0;
    if (outputSize(w, h)) requestArt(list, w, h, false);
}

void SdlRenderer::collectArt() {
    for (ArtLoader::Finished& f : loader_->takeFinished()) {
        if (textures_.count(f.key)) continue;
        if (f.key.rfind("text|", 0) == 0) {
            takeText(f.key, std::move(f.art));
            continue;
        }
        if (!f.owner) continue;
        takeArt(f.key, std::move(f.art), std::static_pointer_cast<const Sprite>(f.owner));
    }
}

SdlRenderer::Texture* SdlRenderer::takeArt(const std::string& key, Art art, const std::shared_ptr<const Sprite>& sprite) {
    // A failed file falls back to the placeholder once and stays so (kept under its key), so
    // it is reported once, not every frame.
    if (!art.problem.empty()) warnOnce(art.problem);
    if (!art.cacheProblem.empty()) warnOnce(art.cacheProblem);
    if (art.fromCache) ++stats_.spritesFromCache;
    if (art.surface || art.runs) ++stats_.spritesRasterised;
    Texture* t = upload(std::move(art), key);
    t->sprite = sprite;
    t->ofSprite = true;
    newSizes_.push_back(sprite->path);
    stats_.cachedTextures = textures_.size();
    return t;
}

void SdlRenderer::quad(const Quad& q) {
    const bool sameTint = !batch_.vertices.empty() && batch_.vertices.front().color.r == q.color.r &&
                          batch_.vertices.front().color.g == q.color.g && batch_.vertices.front().color.b == q.color.b &&
                          batch_.vertices.front().color.a == q.color.a;
    if (q.texture != batch_.texture || q.blend != batch_.blend || !sameTint) flush();
    batch_.texture = q.texture;
    batch_.blend = q.blend;
    // SDL's software triangles multiply a triangle's area by its texel coordinates in 32 bits;
    // past that they read outside the texture. Big turned quads are cut into tiles that stay
    // well inside, each with its share of the texture. (A square one is drawn as a copy.)
    int tiles = 1;
    if (q.texture && software_ && !q.square) {
        const glm::vec2* c = q.corners;
        const float area = std::abs((c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x));
        const float limit = static_cast<float>(maxTileAreaTexels) / static_cast<float>(std::max(q.texSide, 1));
        tiles = std::clamp(static_cast<int>(std::ceil(std::sqrt(area / limit))), 1, 64);
    }
    const float n = static_cast<float>(tiles);
    auto at = [&](int i, int j) { // corner point i/n across, j/n down
        const float a = static_cast<float>(i) / n, b = static_cast<float>(j) / n;
        const glm::vec2 top = q.corners[0] + (q.corners[1] - q.corners[0]) * a;
        const glm::vec2 bottom = q.corners[3] + (q.corners[2] - q.corners[3]) * a;
        return SDL_Vertex{SDL_FPoint{top.x + (bottom.x - top.x) * b, top.y + (bottom.y - top.y) * b}, q.color, SDL_FPoint{a, b}};
    };
    for (int j = 0; j < tiles; ++j) {
        for (int i = 0; i < tiles; ++i) {
            const int base = static_cast<int>(batch_.vertices.size());
            batch_.vertices.push_back(at(i, j));
            batch_.vertices.push_back(at(i + 1, j));
            batch_.vertices.push_back(at(i + 1, j + 1));
            batch_.vertices.push_back(at(i, j + 1));
            for (int k : {0, 1, 2, 0, 2, 3}) batch_.indices.push_back(base + k);
        }
    }
    ++stats_.itemsDrawn;
}

void SdlRenderer::flush() {
    if (batch_.indices.empty()) return;
    const SDL_BlendMode mode = batch_.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (batch_.texture) SDL_SetTextureBlendMode(batch_.texture, mode);
    else SDL_SetRenderDrawBlendMode(target_, mode);
    if (batch_.texture) {
        // The software renderer tints a turned quad only when the texture itself carries a
        // tint, and leaves a copied quad's tint behind on the texture: a run shares one colour,
        // set on the texture too, so no draw depends on the one before.
        const SDL_Color c = batch_.vertices.front().color;
        SDL_SetTextureColorMod(batch_.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(batch_.texture, c.a);
    }
    if (SDL_RenderGeometry(target_, batch_.texture, batch_.vertices.data(), static_cast<int>(batch_.vertices.size()),
                           batch_.indices.data(), static_cast<int>(batch_.indices.size())) != 0)
        warnOnce(std::string("geometry refused: ") + SDL_GetError());
    if (batch_.texture) SDL_SetTextureBlendMode(batch_.texture, SDL_BLENDMODE_BLEND);
    else SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    ++stats_.drawCalls;
    batch_.vertices.clear();
    batch_.indices.clear();
}

SdlRenderer::Texture* SdlRenderer::upload(SDL_Surface* surface, const std::string& key, std::optional<bool> opaque) {
    Texture t;
    t.lastUsed = frame_;
    if (surface && surface_) {
        // Painted from as it is: the rasterised pixels are the texture.
        t.pixels = ArtLoader::argb(surface);
        if (t.pixels) {
            t.w = t.pixels->w;
            t.h = t.pixels->h;
            t.opaque = opaque ? *opaque : ArtLoader::isOpaque(t.pixels);
            t.bytes = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
        } else {
            warnOnce(std::string("art not converted: ") + SDL_GetError());
        }
    } else if (surface) {
        t.texture = SDL_CreateTextureFromSurface(target_, surface);
        t.w = surface->w;
        t.h = surface->h;
        t.opaque = opaque ? *opaque : ArtLoader::isOpaque(surface);
        SurfaceFree{}(surface);
        if (t.texture) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            t.bytes = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
        } else {
            warnOnce(std::string("texture refused: ") + SDL_GetError());
        }
    }
    stats_.cachedBytes += t.bytes;
    stats_.mostCachedBytes = std::max(stats_.mostCachedBytes, stats_.cachedBytes);
    return &(textures_[key] = std::move(t));
}

SdlRenderer::Texture* SdlRenderer::upload(Art art, const std::string& key) {
    if (!art.runs) return upload(art.surface.release(), key, art.opaque);
    if (!surface_) {
        // Asked for as pixels, so only a loader of another kind gives runs here: uploaded as pixels.
        SDL_Surface* s = ArtLoader::surfaceOf(*art.runs);
        if (!s) warnOnce(std::string("art not decoded: ") + SDL_GetError());
        return upload(s, key, art.opaque);
    }
    // Painted from as they are: nothing else of the picture is held.
    Texture t;
    t.lastUsed = frame_;
    t.w = art.runs->w;
    t.h = art.runs->h;
    t.opaque = art.opaque;
    t.bytes = art.runs->bytes();
    t.runs = std::move(art.runs);
    stats_.cachedBytes += t.bytes;
    stats_.mostCachedBytes = std::max(stats_.mostCachedBytes, stats_.cachedBytes);
    return &(textures_[key] = std::move(t));
}

bool SdlRenderer::runsFor(const DrawItem& item, const glm::mat3& toPixels) const {
    return surface_ && upright(toPixels * item.transform);
}

void SdlRenderer::keepAsPixels(Texture& t) {
    SDL_Surface* s = ArtLoader::surfaceOf(*t.runs);
    if (!s) return; // drawn from its runs meanwhile (the same pixels, only slower)
    stats_.cachedBytes -= t.bytes;
    // An item before this one in the frame may be drawing these runs: they go with the frame.
    retiredRuns_.push_back(std::move(t.runs));
    t.pixels = s;
    t.bytes = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
    stats_.cachedBytes += t.bytes;
    stats_.mostCachedBytes = std::max(stats_.mostCachedBytes, stats_.cachedBytes);
}

SdlRenderer::Texture* SdlRenderer::spriteTexture(const std::shared_ptr<const Sprite>& held, const std::string& key, int longSide,
                                                 bool runs) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        if (it->second.ofSprite) it->second.sprite = held; // it goes with whoever draws it now
        return &it->second;
    }
    if (waitForArt_) {
        loader_->request(key, artRequest(*held, longSide, runs), held, true);
        std::optional<Art> art = loader_->wait(key);
        // Only a cancel from elsewhere can take it away meanwhile: then it is made here.
        if (!art) art = ArtLoader::make(artRequest(*held, longSide, runs), loader_->cache());
        return takeArt(key, std::move(*art), held);
    }
    loader_->request(key, artRequest(*held, longSide, runs), held, true);
    if (lookingAhead_) {
        ++missingArt_;
        return nullptr;
    }
    // Meanwhile another size of the same sprite stands in, the nearest one.
    Texture* best = nullptr;
    int bestGap = 0;
    for (auto& [k, t] : textures_) {
        if (!isSizeOf(k, held->path) || !t.drawable()) continue;
        const int gap = std::abs(std::max(t.w, t.h) - longSide);
        if (!best || gap < bestGap) {
            best = &t;
            bestGap = gap;
        }
    }
    if (best) {
        ++standIns_;
        best->lastUsed = frame_;
        return best;
    }
    ++missingArt_;
    return nullptr;
}

SdlRenderer::Texture* SdlRenderer::textTexture(const DrawItem& item, int pixelSize, int wrapPixels) {
    // White glyphs, tinted by the item's colour when drawn: a fade or colour change
    // reuses the same texture.
    std::string key = "text|" + item.font + '|' + std::to_string(pixelSize) + '|' + std::to_string(wrapPixels) + '|' +
                      std::to_string(item.align) + '|' + item.text;
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (!loader_->textReady()) return nullptr;
    // Made on the workers like a sprite; a frame that does not wait is held until it is in.
    ArtRequest r;
    r.path = fontPath(item.font);
    r.text = true;
    r.utf8 = item.text;
    r.pixelSize = pixelSize;
    r.width = wrapPixels;
    r.align = item.align;
    r.runs = surface_ != nullptr;
    if (waitForArt_) {
        loader_->request(key, r, {}, true);
        std::optional<Art> art = loader_->wait(key);
        if (!art) art = loader_->makeNow(r); // only a cancel from elsewhere takes it away
        return takeText(key, std::move(*art));
    }
    loader_->request(key, std::move(r), {}, true);
    ++missingArt_;
    return nullptr;
}

SdlRenderer::Texture* SdlRenderer::takeText(const std::string& key, Art art) {
    // A text that cannot be drawn is kept as such under its key: reported once, not retried.
    if (!art.problem.empty()) warnOnce(art.problem);
    if (art.surface || art.runs) ++stats_.textsRasterised;
    Texture* t = upload(std::move(art), key);
    stats_.cachedTextures = textures_.size();
    return t;
}

void SdlRenderer::releaseDropped(const DrawList& next) {
    loader_->dropOrphans(); // art still being made for a level that has gone
    // Held by nothing but the last frame's list (kept only to find what changed): its owner,
    // a level that has gone, has let go, so it goes before this frame makes the next level's,
    // unless this frame draws the same file (read again by its next holder).
    // When this frame draws the same sprites as the last, none can have lost its owner since.
    const bool sameSprites = next.items.size() == previous_.items.size() &&
                             std::equal(next.items.begin(), next.items.end(), previous_.items.begin(),
                                        [](const DrawItem& a, const DrawItem& b) { return a.sprite == b.sprite; });
    std::unordered_map<const Sprite*, long> inLastFrame;
    std::unordered_set<std::string_view> drawnNext;
    bool counted = false;
    auto dropped = [&](const std::weak_ptr<const Sprite>& weak) {
        if (sameSprites) return weak.expired();
        const std::shared_ptr<const Sprite> s = weak.lock();
        if (!s) return true;
        if (!counted) {
            for (const DrawItem& item : previous_.items)
                if (item.sprite) ++inLastFrame[item.sprite.get()];
            for (const DrawItem& item : next.items)
                if (item.sprite) drawnNext.insert(item.sprite->path);
            counted = true;
        }
        const auto it = inLastFrame.find(s.get());
        return it != inLastFrame.end() && s.use_count() - 1 == it->second && !drawnNext.contains(s->path);
    };
    for (auto it = textures_.begin(); it != textures_.end();) {
        Texture& t = it->second;
        if (t.ofSprite && dropped(t.sprite)) {
            dropTexture(t);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::releaseSpareSizes() {
    std::sort(newSizes_.begin(), newSizes_.end());
    newSizes_.erase(std::unique(newSizes_.begin(), newSizes_.end()), newSizes_.end());
    std::vector<decltype(textures_)::iterator> others;
    for (const std::string& path : newSizes_) {
        others.clear();
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            if (!it->second.ofSprite || it->second.lastUsed == frame_ || !isSizeOf(it->first, path)) continue;
            others.push_back(it);
        }
        if (others.size() <= spareSizes) continue;
        std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a->second.lastUsed > b->second.lastUsed; });
        for (std::size_t i = spareSizes; i < others.size(); ++i) {
            dropTexture(others[i]->second);
            textures_.erase(others[i]);
        }
    }
    newSizes_.clear();
}

std::size_t SdlRenderer::releaseUnused() {
    std::size_t dropped = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed != frame_) {
            dropTexture(it->second);
            it = textures_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    stats_.cachedTextures = textures_.size();
    return dropped;
}

void SdlRenderer::evict() {
    const bool overBudget = stats_.cachedBytes > cacheBudgetBytes;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const std::uint64_t idle = frame_ - it->second.lastUsed;
        if (idle > textureKeepFrames || (overBudget && idle > 0)) {
            dropTexture(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng::sdl
