// Sprites rasterised on worker threads: the same pictures as on the main thread, work for a
// level that has gone dropped, a bad file drawn as the placeholder, and a shutdown with work
// still running; a big region painted in bands by several threads. Built also with
// ThreadSanitizer by test.sh.
#include "engine/platform/sdl/ArtLoader.hpp"
#include "engine/platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using eng::sdl::Art;
using eng::sdl::ArtCache;
using eng::sdl::ArtLoader;
using eng::sdl::ArtRequest;
using eng::sdl::SdlRenderer;

namespace {

fs::path tempDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("snapfit_artloader_" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string asset(const std::string& name) { return std::string(SNAPFIT_SOURCE_ASSETS) + "/" + name; }

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// A few real pieces of art, drawn wide and tall, big and small.
std::vector<ArtRequest> someArt() {
    return {{asset("sprites/lv1/background.svg"), false, 0, 400}, // whole pixels: opaque to the edge
            {asset("sprites/lv1/piece_hat.svg"), false, 136, 0},
            {asset("sprites/lv1/piece_boots_drag.svg"), false, 0, 96},
            {asset("sprites/lv1/target_hat.svg"), false, 200, 0},
            {asset("sprites/lv1/piece_sweater.svg"), false, 64, 0}};
}

std::string keyOf(const ArtRequest& r) { return r.path + "@" + std::to_string(r.width) + "x" + std::to_string(r.height); }

} // namespace

TEST(ArtLoader, WorkersDrawTheSamePicturesAsTheMainThreadAndTheCacheKeepsThem) {
    const std::vector<ArtRequest> art = someArt();
    std::vector<Art> here;
    for (const ArtRequest& r : art) {
        here.push_back(ArtLoader::make(r, ArtCache()));
        ASSERT_TRUE(here.back().surface) << r.path;
        ASSERT_TRUE(here.back().problem.empty()) << here.back().problem;
    }
    EXPECT_TRUE(here[0].opaque) << "the background covers every pixel";
    EXPECT_FALSE(here[1].opaque) << "a piece has a transparent surround";

    const fs::path folder = tempDir() / "cache_equal";
    for (int run = 0; run < 2; ++run) { // the first run fills the cache, the second reads it back
        ArtLoader loader(ArtCache(folder), 2);
        auto owner = std::make_shared<int>();
        // Each picture asked for three times over, the same picture on both workers at once.
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < art.size(); ++i)
                loader.request(keyOf(art[i]) + "#" + std::to_string(round), art[i], owner, round == 1);
        for (int round = 0; round < 3; ++round) {
            for (std::size_t i = 0; i < art.size(); ++i) {
                std::optional<Art> got = loader.wait(keyOf(art[i]) + "#" + std::to_string(round));
                ASSERT_TRUE(got && got->surface) << art[i].path;
                EXPECT_TRUE(samePixels(got->surface.get(), here[i].surface.get())) << art[i].path << " run " << run;
                EXPECT_EQ(got->opaque, here[i].opaque);
                if (run == 1) {
                    EXPECT_TRUE(got->fromCache) << art[i].path;
                }
                EXPECT_TRUE(got->cacheProblem.empty()) << got->cacheProblem;
            }
        }
        EXPECT_EQ(loader.outstanding(), 0u);
        EXPECT_FALSE(loader.requested(keyOf(art[0]) + "#0")) << "taken pictures are forgotten";
    }
}

TEST(ArtLoader, TakeHandsOverOnlyFinishedPicturesAndWithoutWorkersRequestMakesThemAtOnce) {
    const ArtRequest r = someArt()[1];
    ArtLoader inline_(ArtCache(), 0);
    auto owner = std::make_shared<int>();
    inline_.request("hat", r, owner);
    std::optional<Art> got = inline_.take("hat");
    ASSERT_TRUE(got && got->surface);
    EXPECT_FALSE(inline_.take("hat")) << "handed over once";
    EXPECT_FALSE(inline_.take("never asked"));
    EXPECT_FALSE(inline_.wait("never asked"));

    ArtLoader workers(ArtCache(), 1);
    workers.request("hat", r, owner);
    std::optional<Art> later;
    while (!(later = workers.take("hat"))) std::this_thread::yield(); // a worker finishes it in time
    EXPECT_TRUE(samePixels(later->surface.get(), got->surface.get()));
}

TEST(ArtLoader, ArtOfALevelThatHasGoneIsDroppedQueuedRunningOrFinished) {
    const std::vector<ArtRequest> art = someArt();
    ArtLoader loader(ArtCache(), 2);
    auto level = std::make_shared<int>();
    auto next = std::make_shared<int>();
    for (int copy = 0; copy < 8; ++copy)
        for (const ArtRequest& r : art) loader.request(keyOf(r) + std::to_string(copy), r, level);
    level.reset(); // left before its art was done: nothing more of it is made, nothing leaks
    loader.request("next", art[1], next);
    ASSERT_TRUE(loader.wait("next"));
    loader.dropOrphans(); // whatever was running when the level went
    EXPECT_EQ(loader.outstanding(), 0u);
    for (int copy = 0; copy < 8; ++copy)
        for (const ArtRequest& r : art) EXPECT_FALSE(loader.take(keyOf(r) + std::to_string(copy)));

    // Finished but not taken, then the level goes.
    auto shown = std::make_shared<int>();
    loader.request("shown", art[2], shown);
    ASSERT_TRUE(loader.wait("shown"));
    loader.request("shown again", art[2], shown);
    while (loader.outstanding()) std::this_thread::yield();
    shown.reset();
    EXPECT_EQ(loader.dropOrphans(), 1u);
    EXPECT_FALSE(loader.take("shown again"));
    EXPECT_FALSE(loader.wait("shown again"));

    // Cancelled by name while a worker may be drawing it: thrown away, asked again makes it anew.
    auto kept = std::make_shared<int>();
    loader.request("big", art[0], kept);
    loader.cancel("big");
    EXPECT_FALSE(loader.requested("big"));
    loader.request("big", art[0], kept);
    ASSERT_TRUE(loader.wait("big"));
}

// A backdrop fills the screen: with a translucent wall it shows the clear colour through and is
// blended over it every frame it is drawn, a whole screen at a time.
TEST(ArtLoader, EveryLevelsBackdropIsOpaque) {
    for (int level = 1; level <= 30; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string path = asset("sprites/lv" + std::to_string(level) + "/background.svg");
        const eng::sdl::SurfacePtr s(ArtLoader::rasterise(SDL_RWFromFile(path.c_str(), "rb"), 0, 400));
        ASSERT_NE(s, nullptr) << SDL_GetError();
        EXPECT_TRUE(ArtLoader::isOpaque(s.get()));
    }
}

TEST(ArtLoader, AFileThatCannotBeDrawnGivesThePlaceholderAndSaysWhy) {
    const fs::path garbage = tempDir() / "garbage.svg";
    std::ofstream(garbage) << "this is not a picture";
    const ArtRequest placeholder{"", true, 0, 120};
    const Art expected = ArtLoader::make(placeholder, ArtCache());
    ASSERT_TRUE(expected.surface);
    EXPECT_TRUE(expected.problem.empty()) << "a known placeholder is no news";

    ArtLoader loader(ArtCache(tempDir() / "cache_bad"), 2);
    auto owner = std::make_shared<int>();
    const std::vector<std::string> files = {(tempDir() / "missing.svg").string(), garbage.string(), tempDir().string()};
    for (const std::string& f : files) loader.request(f, ArtRequest{f, false, 0, 120}, owner);
    for (const std::string& f : files) {
        std::optional<Art> got = loader.wait(f);
        ASSERT_TRUE(got && got->surface) << f;
        EXPECT_NE(got->problem.find(f), std::string::npos) << got->problem;
        EXPECT_NE(got->problem.find("placeholder"), std::string::npos) << got->problem;
        EXPECT_TRUE(samePixels(got->surface.get(), expected.surface.get())) << f;
    }
}

TEST(ArtLoader, ACacheThatCannotBeWrittenIsReportedAndThePictureStillDrawn) {
    const fs::path blocked = tempDir() / "not_a_folder";
    std::ofstream(blocked) << "a file where the cache folder should be";
    const Art got = ArtLoader::make(someArt()[1], ArtCache(blocked));
    ASSERT_TRUE(got.surface);
    EXPECT_TRUE(got.problem.empty());
    EXPECT_NE(got.cacheProblem.find("cannot write"), std::string::npos) << got.cacheProblem;
}

TEST(ArtLoader, ShuttingDownWithWorkInFlightDropsTheQueueAndWaitsForTheRunning) {
    const std::vector<ArtRequest> art = someArt();
    for (int workers : {1, 2}) {
        auto owner = std::make_shared<int>();
        auto loader = std::make_unique<ArtLoader>(ArtCache(), workers);
        for (int copy = 0; copy < 6; ++copy)
            for (const ArtRequest& r : art) loader->request(keyOf(r) + std::to_string(copy), r, owner);
        loader->request("taken", art[4], owner, true);
        ASSERT_TRUE(loader->wait("taken"));
        EXPECT_GT(loader->outstanding(), 0u) << "still busy when it goes";
        loader.reset(); // returns promptly; a leaked picture or a worker left behind fails the sanitizers
    }
}

TEST(ArtLoader, TextsAreDrawnOnTheWorkersAsOnTheCallingThread) {
    ArtLoader loader(ArtCache(), 2);
    ASSERT_TRUE(loader.textReady()) << loader.textProblem();
    std::vector<ArtRequest> texts;
    for (int i = 0; i < 12; ++i) { // two files, three sizes, wrapped or not, every alignment
        ArtRequest r;
        r.path = SdlRenderer::fontPath(i % 2 ? "NotoSans-Bold" : "NotoSans-Regular");
        r.text = true;
        r.utf8 = "Level " + std::to_string(i) + ": dress the girl for the rain! Привет";
        r.pixelSize = 18 + 9 * (i % 3);
        r.width = i % 2 ? 160 : 0;
        r.align = i % 3 - 1;
        texts.push_back(r);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) loader.request("text " + std::to_string(i), texts[i], {});
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::optional<Art> got = loader.wait("text " + std::to_string(i));
        const Art here = loader.makeNow(texts[i]); // the face set to another size between them
        ASSERT_TRUE(got && got->surface && here.surface) << i;
        EXPECT_TRUE(samePixels(got->surface.get(), here.surface.get())) << i;
        EXPECT_FALSE(got->opaque);
    }
    ArtRequest missing = texts[0];
    missing.path = (tempDir() / "no_such_font.ttf").string();
    const Art none = loader.makeNow(missing);
    EXPECT_FALSE(none.surface);
    EXPECT_NE(none.problem.find("cannot open font"), std::string::npos) << none.problem;
}

// ---- the renderer's side: a window keeps its picture until the art is in -----------------

namespace {

struct Frame {
    static constexpr int W = 240, H = 400; // 40 pixels a world unit
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SdlRenderer renderer{surface};
    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() { SDL_FreeSurface(surface); }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

std::shared_ptr<eng::Sprite> spriteOf(const std::string& name, glm::vec2 size) {
    auto s = std::make_shared<eng::Sprite>();
    s->path = asset(name);
    s->name = name;
    s->size = size;
    return s;
}

eng::DrawItem item(std::shared_ptr<const eng::Sprite> s, glm::vec2 at, float scale) {
    eng::DrawItem i;
    i.sprite = std::move(s);
    i.transform = glm::mat3(1.0f);
    i.transform[0] = {i.sprite->size.x * scale, 0, 0};
    i.transform[1] = {0, i.sprite->size.y * scale, 0};
    i.transform[2] = {at, 1};
    return i;
}

eng::DrawList level(float scale) {
    eng::DrawList l;
    l.screenSize = {Frame::W, Frame::H};
    l.clearColor = {0, 0, 0, 1};
    l.items = {item(spriteOf("sprites/lv1/background.svg", {6, 10}), {0, 0}, 1.0f),
               item(spriteOf("sprites/lv1/piece_hat.svg", {1, 1}), {1, -2}, scale),
               item(spriteOf("sprites/lv1/piece_boots.svg", {1, 1}), {-1, 2}, 1.0f)};
    return l;
}

// Renders `l` in a window's way until its art is all in; the calls that drew nothing.
int untilWhole(SdlRenderer& r, const eng::DrawList& l) {
    int held = 0;
    for (int tries = 0; tries < 2000; ++tries) {
        const bool drew = r.renderChanged(l);
        if (!r.artPending()) return held;
        if (!drew) ++held;
        r.awaitArt(0.05);
    }
    ADD_FAILURE() << "the art never came";
    return held;
}

} // namespace

TEST(ArtInAWindow, AFrameWithArtStillBeingMadeKeepsThePictureThenShowsTheLevelWhole) {
    Frame exact, window;
    ASSERT_TRUE(exact.surface && window.surface);
    const eng::DrawList l = level(1.0f);
    exact.renderer.render(l); // waits for its art: what a screenshot shows
    window.renderer.setWaitForArt(false);
    SDL_FillRect(window.surface, nullptr, 0xff123456u); // the picture shown before
    EXPECT_FALSE(window.renderer.renderChanged(l)) << "asked for in this very call: not in yet";
    EXPECT_TRUE(window.renderer.artPending());
    EXPECT_TRUE(window.renderer.damage().empty());
    for (int y = 0; y < Frame::H; y += 37)
        for (int x = 0; x < Frame::W; x += 29) ASSERT_EQ(window.at(x, y), 0xff123456u) << "nothing half drawn";
    untilWhole(window.renderer, l);
    EXPECT_TRUE(samePixels(window.surface, exact.surface)) << "the same picture as one that waited";
    EXPECT_EQ(window.renderer.stats().spritesRasterised, exact.renderer.stats().spritesRasterised);
}

TEST(ArtInAWindow, ASpriteGrowingPastItsSizeIsDrawnFromTheOldOneUntilItsOwnIsIn) {
    Frame exact, window;
    window.renderer.setWaitForArt(false);
    untilWhole(window.renderer, level(1.0f));
    const eng::DrawList grown = level(1.6f); // the hat on a bigger bucket
    // Asked for in this very call, so never in yet: a stand-in is drawn rather than the frame held.
    EXPECT_TRUE(window.renderer.renderChanged(grown));
    EXPECT_TRUE(window.renderer.artPending());
    untilWhole(window.renderer, grown);
    exact.renderer.render(grown);
    EXPECT_TRUE(samePixels(window.surface, exact.surface)) << "its own size once in";
}

TEST(ArtInAWindow, ArtAskedForAheadLeavesOutBigPictures) {
    // At a phone's size the background is 8 MiB: asked for ahead it would be held beside the
    // level still showing. It is made when its level comes; the small art is made ahead.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(screen);
    {
        SdlRenderer r{screen};
        r.setWaitForArt(false);
        eng::DrawList l = level(1.0f);
        l.screenSize = {1080, 1920};
        r.prefetch(l);
        while (r.awaitArt(1.0)) r.renderChanged(eng::DrawList{}); // take in all that comes
        EXPECT_EQ(r.stats().spritesRasterised, 2u) << "the two pieces, not the background";
        EXPECT_LT(r.stats().mostCachedBytes, SdlRenderer::prefetchMaxBytes);
        r.setWaitForArt(true);
        EXPECT_TRUE(r.renderChanged(l));
        EXPECT_EQ(r.stats().spritesRasterised, 3u);
    }
    SDL_FreeSurface(screen);
}

TEST(ArtInAWindow, ArtAskedForAheadIsReadyWhenTheLevelFirstShows) {
    Frame window;
    window.renderer.setWaitForArt(false);
    const eng::DrawList l = level(1.0f);
    window.renderer.prefetch(l);
    window.renderer.prefetch(l); // asked twice, made once
    while (window.renderer.stats().spritesRasterised < 3) {
        window.renderer.renderChanged(eng::DrawList{}); // frames of the level before go on
        window.renderer.awaitArt(0.05);
    }
    EXPECT_TRUE(window.renderer.renderChanged(l));
    EXPECT_FALSE(window.renderer.artPending());
    EXPECT_EQ(window.renderer.stats().spritesRasterised, 3u);
}

// ---- a big region painted in bands by several threads --------------------------------------

TEST(PaintCrew, EveryJobRunsOnceAndRunReturnsWhenAllHave) {
    for (int helpers : {0, 1, 2, 3}) {
        eng::sdl::PaintCrew crew(helpers);
        for (int round = 0; round < 200; ++round) {
            const int jobs = 1 + round % 9;
            std::vector<int> ran(static_cast<std::size_t>(jobs), 0);
            // Now and then the helpers have long gone to sleep when a run comes, were woken
            // for it ahead, or were woken for one that did not come.
            if (round % 40 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
            if (round % 7 == 3) crew.ready();
            if (round % 40 == 20) {
                crew.ready();
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
            crew.run(jobs, [&](int i) {
                if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200)); // a slow band
                ++ran[static_cast<std::size_t>(i)]; // each slot is one job's own
            });
            for (int i = 0; i < jobs; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], 1) << helpers << " helpers, round " << round << ", job " << i;
        }
    }
}

// Two phone screens, one painted by this thread alone and one by a crew of `helpers`.
struct AloneAndCrew {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> one{SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> bands{SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    SdlRenderer alone{one.get()}, crew{bands.get()};
    explicit AloneAndCrew(int helpers) {
        alone.setPaintHelpers(0);
        crew.setPaintHelpers(helpers);
    }
    bool same() const { return samePixels(one.get(), bands.get()); }
};

TEST(PaintCrew, AFrameChangingInSeveralPlacesIsCutWhereTheWorkIsAndPaintedAsOneThreadWould) {
    // Two big pieces far apart move: two regions, which together are big enough for bands.
    // The top one sits under a heap of small turned pieces (confetti over a won level), so
    // bands cut by work are thin there and wide over the plain sky below.
    eng::DrawList l = level(1.0f);
    l.screenSize = {1080, 1920};
    const auto hat = spriteOf("sprites/lv1/piece_hat.svg", {1, 1});
    const auto boots = spriteOf("sprites/lv1/piece_boots.svg", {1, 1});
    l.items.push_back(item(hat, {-1.0f, 3.5f}, 2.2f));
    l.items.push_back(item(boots, {1.0f, -3.5f}, 2.2f));
    for (int i = 0; i < 40; ++i) {
        eng::DrawItem bit = item(hat, {-2.0f + 0.1f * static_cast<float>(i), 3.0f + 0.03f * static_cast<float>(i % 7)}, 0.35f);
        const float turn = 0.37f * static_cast<float>(i);
        bit.transform = bit.transform * glm::mat3(glm::vec3(std::cos(turn), std::sin(turn), 0), glm::vec3(-std::sin(turn), std::cos(turn), 0), glm::vec3(0, 0, 1));
        bit.color.a = 0.9f;
        l.items.push_back(bit);
    }
    AloneAndCrew p(2);
    ASSERT_TRUE(p.one && p.bands);
    p.alone.render(l);
    p.crew.render(l);
    for (int frame = 1; frame <= 4; ++frame) {
        eng::DrawItem& top = l.items[l.items.size() - 42];
        eng::DrawItem& bottom = l.items[l.items.size() - 41];
        top.transform[2].x += 0.12f;
        bottom.transform[2].y += 0.1f;
        ASSERT_TRUE(p.alone.renderChanged(l));
        ASSERT_TRUE(p.crew.renderChanged(l));
        ASSERT_GE(p.crew.damage().size(), 2u) << "the two places stay apart";
        ASSERT_GE(p.crew.stats().pixelsRedrawn, 256u * 1024u) << "together enough for bands";
        ASSERT_TRUE(p.same()) << "frame " << frame;
        EXPECT_EQ(p.alone.stats().itemsDrawn, p.crew.stats().itemsDrawn);
    }
    // Only the heap turns a little: a small region, but with so much on it that it is banded too.
    for (std::size_t i = l.items.size() - 40; i < l.items.size(); ++i)
        l.items[i].transform = l.items[i].transform * glm::mat3(glm::vec3(0.995f, 0.0998f, 0), glm::vec3(-0.0998f, 0.995f, 0), glm::vec3(0, 0, 1));
    ASSERT_TRUE(p.alone.renderChanged(l));
    ASSERT_TRUE(p.crew.renderChanged(l));
    ASSERT_LT(p.crew.stats().pixelsRedrawn, 256u * 1024u) << "small enough to be banded only for its work";
    EXPECT_TRUE(p.same());
}

TEST(PaintCrew, AFramePaintedInBandsIsTheFramePaintedByOneThread) {
    // A whole phone screen: the background, pieces stretched, mirrored and turned across the
    // band edges, and a half-clear veil over everything, as a popup fading in draws it.
    eng::DrawList l = level(1.0f);
    l.screenSize = {1080, 1920};
    const auto hat = spriteOf("sprites/lv1/piece_hat.svg", {1, 1});
    for (int i = 0; i < 24; ++i) {
        eng::DrawItem piece = item(hat, {-2.5f + 0.21f * static_cast<float>(i), -4.6f + 0.4f * static_cast<float>(i)}, 0.7f + 0.05f * static_cast<float>(i % 5));
        const float turn = 0.3f * static_cast<float>(i % 4);
        piece.transform = piece.transform * glm::mat3(glm::vec3(std::cos(turn), std::sin(turn), 0), glm::vec3(-std::sin(turn), std::cos(turn), 0), glm::vec3(0, 0, 1));
        if (i % 3 == 0) piece.transform[0] = -piece.transform[0];
        l.items.push_back(piece);
    }
    eng::DrawItem veil;
    veil.kind = eng::DrawItem::Kind::Rect;
    veil.space = eng::DrawItem::Space::Screen;
    veil.transform = glm::mat3(1.0f);
    veil.transform[0] = {1080, 0, 0};
    veil.transform[1] = {0, 1920, 0};
    veil.transform[2] = {540, 960, 1};
    veil.color = {0.1f, 0.05f, 0.0f, 0.45f};
    l.items.push_back(veil);

    AloneAndCrew p(3);
    ASSERT_TRUE(p.one && p.bands);
    for (int frame = 0; frame < 3; ++frame) { // and again, the veil moved: the same threads once more
        l.items.back().color.a = 0.2f + 0.2f * static_cast<float>(frame);
        p.alone.render(l);
        p.crew.render(l);
        ASSERT_TRUE(p.same()) << "frame " << frame;
        EXPECT_EQ(p.alone.stats().itemsDrawn, p.crew.stats().itemsDrawn) << "each item counted once, not once a band";
    }
}
