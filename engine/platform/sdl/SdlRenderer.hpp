#pragma once
// Draws a DrawList onto one of two targets:
//   an SDL_Surface (a headless frame, or a window's own surface), painted by our own Painter;
//       the surface IS the kept frame, and textures are the rasterised surfaces themselves;
//   an SDL_Renderer (the browser's GLES, or a GPU renderer asked for on the desktop).
//   World items: through the list's camera (half-height, position), square pixels.
//   Screen items: pixels of list.screenSize, origin lower left, stretched to the output.
//   Sprites: SVG rasterised at the size drawn, cached by (file, bucketed pixel size);
//            any affine transform (rotation, scale, flip), tinted by the item's colour.
//   Rects: filled quads in the item's colour.
//   Text: Noto Sans through SDL_ttf (on the art workers), wrapped to the box width, aligned left/centre/right
//         and centred vertically in a box of boxSize (the item's own units) around the
//         transform's origin; the transform's rotation and scale apply to the box.
// On a renderer, runs of items sharing a texture (rects share "none") go out as one draw call.
// Art with no transparency is copied without blending, and nothing is cleared or drawn
// under an opaque item that covers the whole region being drawn.
// renderChanged() redraws only the regions whose items changed since the last call (damage()
// lists them, for a window that presents only those): the same pixels as render(), for a
// fraction of the work.
#include "engine/platform/sdl/ArtCache.hpp"
#include "engine/platform/sdl/ArtLoader.hpp"
#include "engine/platform/sdl/PaintCrew.hpp"
#include "engine/platform/sdl/Painter.hpp"
#include "engine/platform/sdl/RenderStats.hpp"
#include "engine/render/DrawList.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng::sdl {

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* target); // not owned; must outlive this
    // Paints onto a 32-bit surface with red, green and blue in the ARGB places (ARGB8888 or
    // RGB888; see paintable()); not owned, must outlive this or be replaced by setSurface().
    explicit SdlRenderer(SDL_Surface* target);
    // Whether a surface can be painted on directly.
    static bool paintable(const SDL_Surface* s);
    // Paints onto another surface from now on (a window's surface after a resize); the next
    // frame is drawn whole.
    void setSurface(SDL_Surface* target);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws every item (through the kept frame, so it is the same picture renderChanged
    // keeps); the caller presents.
    void render(const DrawList& list);
    // Brings the kept frame up to date with `list`, redrawing only what changed, and copies
    // it to the output (a surface is the kept frame itself); false (output untouched) when
    // nothing changed since the last call.
    // The first call, a new output size and forget() draw everything.
    bool renderChanged(const DrawList& list);
    // Rasterised sprites are kept in (and read back from) this cache from now on.
    void setArtCache(ArtCache cache) { loader_->setCache(std::move(cache)); }
    // Sprites are rasterised on worker threads. By default a frame waits for the art it shows,
    // so headless frames and screenshots are exact; a window that does not wait keeps showing
    // its last picture while art is made (renderChanged() false, artPending() true), drawing a
    // sprite from another size of it meanwhile where there is one. render() always waits.
    void setWaitForArt(bool wait) { waitForArt_ = wait; }
    bool artPending() const { return artPending_; }
    // Waits, at most `seconds`, until some art being made is finished (a loop with nothing
    // else to do until then); false when none was.
    bool awaitArt(double seconds) { return loader_->awaitFinished(seconds); }
    // Starts making the sprites of `list` (as a frame would draw them on this output) in the
    // background, for a frame to come; what is made or under way is not asked for again.
    void prefetch(const DrawList& list);
    // Threads that paint a big region's bands beside this one (on a surface; by default
    // PaintCrew::defaultHelpers()); 0: this thread paints everything.
    void setPaintHelpers(int helpers);
    // Releases every texture the last frame did not draw (the system is short of memory);
    // how many. They are made again when drawn.
    std::size_t releaseUnused();
    // The next renderChanged() draws everything (the output was overwritten elsewhere).
    void forget() { havePrevious_ = false; }

    const RenderStats& stats() const { return stats_; }
    SDL_Renderer* target() const { return target_; }
    SDL_Surface* surface() const { return surface_; }
    // The regions the last renderChanged() drew (the whole output after render()).
    const std::vector<SDL_Rect>& damage() const { return damage_; }

    // The pixel size a sprite is rasterised at when it is drawn `pixels` long: rounded up to
    // a multiple of 8 up to 64, then to steps of an eighth of the power of two below, so a
    // scale tween re-rasterises every ~12% of growth rather than every frame.
    static int bucketSize(float pixels);
    // The file behind a font asset name ("NotoSans-Bold"); absolute .ttf paths pass through.
    static std::string fontPath(const std::string& name);

    // What to rasterise for `sprite` drawn `longSide` pixels along its longer side (keeping the
    // file's aspect); ArtLoader::make() makes it, on whichever thread.
    // `forPainter`: a big flat picture may come as runs (see ArtLoader::runsMinBytes).
    static ArtRequest artRequest(const Sprite& sprite, int longSide, bool forPainter = false);

    // Textures unused for this many drawn frames are released; a sprite's textures go as
    // soon as nothing holds the sprite any more (its level has gone), before the frame
    // makes any new ones.
    static constexpr std::uint64_t textureKeepFrames = 120;
    // Sizes of a sprite kept beside those drawn now when it is drawn at a new one: a scale
    // tween passes through a dozen sizes and needs none of them again, while a pulse crossing
    // a size step or two goes back to the same ones.
    static constexpr std::size_t spareSizes = 2;
    // Art asked for ahead of time (prefetch) leaves out pictures this big or bigger.
    static constexpr std::size_t prefetchMaxBytes = std::size_t{1} << 20;
    // About the bytes of `sprite` rasterised for `longSide` pixels.
    static std::size_t pictureBytes(const Sprite& sprite, int longSide);

private:
    struct Texture {
        SDL_Texture* texture = nullptr; // on a renderer; null: rasterising failed, do not retry
        SDL_Surface* pixels = nullptr;  // on a surface: the rasterised art itself, ARGB8888
        std::unique_ptr<const paint::Runs> runs; // or, on a surface, the art as runs (big flat pictures)
        int w = 0, h = 0;
        std::size_t bytes = 0;          // held for it
        bool drawable() const { return texture || pixels || runs; }
        bool opaque = false;            // every pixel fully covered
        bool ofSprite = false;          // false: text
        std::weak_ptr<const Sprite> sprite;
        std::uint64_t lastUsed = 0;
    };
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool blend = true;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // One item made ready to draw: its texture or image (neither: a filled rect), corners and
    // pixel box.
    struct Quad {
        SDL_Texture* texture = nullptr;
        SDL_Surface* image = nullptr; // on a surface
        const paint::Runs* runs = nullptr; // on a surface, instead of image
        glm::vec2 corners[4];
        SDL_Color color{};
        SDL_Rect box{0, 0, 0, 0}; // pixels it may touch; empty: draws nothing
        bool blend = true;        // false: opaque art, copied
        int texSide = 0;          // the texture's longer side in texels (software tiling)
        bool square = false;      // axis-aligned, so it covers every pixel of its box's inside
        // Drawn the same when a clip cuts through it: on a surface every quad is (the painter's
        // pixels never depend on the clip). Through SDL's renderer only unstretched squares are:
        // a stretched or mirrored square is a scaled copy whose sampling shifts with the clip,
        // and a turned quad's triangles step from the clip's corner, so a region grows to hold
        // them whole and draws them unclipped.
        bool clipSafe = false;
    };

    void prepare(const DrawList& list, std::vector<Quad>& out);
    void makeQuads(const DrawList& list, std::vector<Quad>& out);
    // Whether a texture key names a size of the sprite file `path` (keys are "path@pixels").
    static bool isSizeOf(std::string_view key, std::string_view path);
    // World and screen to output pixels, and a unit's pixels in each.
    static void views(const DrawList& list, int w, int h, glm::mat3& world, float& worldUnit, glm::mat3& screen, float& screenUnit);
    // The key and clamped size of a sprite item's texture; false when it draws nothing.
    bool spriteKey(const DrawItem& item, const glm::mat3& toPixels, std::string& key, int& longSide) const;
    // Asks the loader for every sprite of `list` not yet a texture.
    void requestArt(const DrawList& list, int w, int h, bool urgent);
    // Turns the art the workers have finished into textures.
    void collectArt();
    Texture* takeArt(const std::string& key, Art art, const std::shared_ptr<const Sprite>& sprite);
    // Straight onto the output, where no texture can keep the frame.
    void renderWhole(const DrawList& list);
    Quad makeQuad(const DrawItem& item, const glm::mat3& toPixels, float unitPixels);
    // Through SDL's renderer, one region at a time.
    void drawRegion(const std::vector<Quad>& quads, const SDL_Rect& region, SDL_Color clear, bool clipped);
    // The first quad seen inside `region`: whatever lies under the last opaque square covering
    // it is never seen (covered: such a square was found, so no clear is needed).
    static std::size_t firstSeen(const std::vector<Quad>& quads, const SDL_Rect& region, bool& covered);
    // On a surface, all of a frame's regions at once: a frame that changes much is cut into
    // bands of about equal work, painted side by side.
    void paintRegions(const std::vector<Quad>& quads, const std::vector<SDL_Rect>& regions, SDL_Color clear);
    // Paints the quads inside `region` only; bands are painted at once on several threads,
    // so this reads the renderer and changes nothing but those pixels.
    void paintRegion(const std::vector<Quad>& quads, const SDL_Rect& region, SDL_Color clear, std::size_t first, bool covered) const;
    bool outputSize(int& w, int& h) const;
    void dropTexture(Texture& t);
    void quad(const Quad& q);
    void flush();
    bool ensureFrame();
    // `runs`: the picture may be kept as runs (see runsFor()).
    Texture* spriteTexture(const std::shared_ptr<const Sprite>& sprite, const std::string& key, int longSide, bool runs);
    // Whether a sprite item's picture may come as runs: on a surface, drawn upright.
    bool runsFor(const DrawItem& item, const glm::mat3& toPixels) const;
    // A turned picture is drawn by reading its texels one by one, which runs would have to
    // decode at every draw (a skeleton's parts turn every frame): one drawn turned is kept as
    // pixels from then on.
    void keepAsPixels(Texture& t);
    static bool upright(const glm::mat3& toPixels) { return std::abs(toPixels[0].y) < 1e-3f && std::abs(toPixels[1].x) < 1e-3f; }
    Texture* textTexture(const DrawItem& item, int pixelSize, int wrapPixels);
    Texture* takeText(const std::string& key, Art art);
    // `opaque`: already known (art from the loader), else looked at here.
    Texture* upload(SDL_Surface* surface, const std::string& key, std::optional<bool> opaque = std::nullopt);
    // Art as it came from the loader: runs kept as they are on a surface, else uploaded.
    Texture* upload(Art art, const std::string& key);
    void evict();
    void releaseDropped(const DrawList& next); // `next`: the list about to be drawn
    void releaseSpareSizes(); // after prepare(): what this frame draws is known
    void warnOnce(const std::string& what);

    SDL_Renderer* target_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::vector<SDL_Rect> damage_;
    int outW_ = 1, outH_ = 1;
    std::vector<Quad> quads_;
    // What the kept frame shows, for renderChanged() (through a renderer; a surface is its own).
    SDL_Texture* frameTexture_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    bool havePrevious_ = false, noFrameTexture_ = false;
    DrawList previous_;
    std::vector<Quad> previousQuads_;
    std::uint64_t frame_ = 0;
    Batch batch_;
    std::unique_ptr<ArtLoader> loader_ = std::make_unique<ArtLoader>();
    bool waitForArt_ = true, artPending_ = false;
    int missingArt_ = 0, standIns_ = 0; // sprites of the frame being prepared with no texture of their own yet
    bool software_ = false;
    bool lookingAhead_ = false; // a waiting frame's first look: what it lacks is only asked for
    int maxSide_ = 4096; // the longest texture side rasterised (the renderer's limit, if lower)
    std::unique_ptr<PaintCrew> crew_; // on a surface
    // A frame changing this many pixels or more is painted in bands: one for every minBandRows
    // rows of its regions, at most maxBands (a band itself may be thinner, where work is dense).
    static constexpr std::int64_t bandedPixels = 256 * 1024;
    // So is a smaller one whose estimated work (see paintRegions) is that of this many pixels copied.
    static constexpr std::int64_t bandedWork = 8 * bandedPixels;
    // How far ahead the damage walk looks for an item that came or went, before it takes the
    // two as one item changed where it stands.
    static constexpr std::size_t resyncItems = 8;
    static constexpr int minBandRows = 48, maxBands = 16;
    std::vector<SDL_Rect> regions_;      // this frame's, on a surface
    std::vector<std::int64_t> rowWork_;  // paintRegions' estimate, row by row
    // Pixel area of a tile times its texture's longer side (see quad()).
    static constexpr std::int64_t maxTileAreaTexels = std::int64_t{1} << 26;
    RenderStats stats_;
    std::unordered_map<std::string, Texture> textures_;
    std::vector<std::unique_ptr<const paint::Runs>> retiredRuns_; // of textures made pixels this frame (keepAsPixels)
    std::vector<std::string> newSizes_; // sprites (paths) given a new size this frame
    std::set<std::string> warned_;
};

} // namespace eng::sdl
