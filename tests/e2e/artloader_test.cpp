// Sprites rasterised on worker threads: the same pictures as on the main thread, work for a
// level that has gone dropped, a bad file drawn as the placeholder, and a shutdown with work
// still running. Built also with ThreadSanitizer by test.sh.
#include "engine/platform/sdl/ArtLoader.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using eng::sdl::Art;
using eng::sdl::ArtCache;
using eng::sdl::ArtLoader;
using eng::sdl::ArtRequest;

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
