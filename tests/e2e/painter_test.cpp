// The software painter: exact pixels under any clip, orientation, the blend and tint maths
// at their edges, spans that never read outside the image, and quads too big or too thin.
#include "engine/platform/sdl/Painter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace paint = eng::sdl::paint;

namespace {

// Pixels in a vector of exactly their size (so a read past either end is the sanitizer's to
// catch); rows may carry padding words set to `pad`, a colour no test image contains.
struct Buffer {
    std::vector<std::uint32_t> words;
    paint::Pixels px;
    Buffer(int w, int h, int pitch = 0, std::uint32_t pad = 0) {
        pitch = std::max(pitch, w);
        words.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h), pad);
        px = paint::Pixels{words.data(), w, h, pitch};
    }
    std::uint32_t& at(int x, int y) { return px.row(y)[x]; }
    std::uint32_t at(int x, int y) const { return px.row(y)[x]; }
    bool operator==(const Buffer& o) const { return words == o.words; }
};

constexpr std::uint32_t padColour = 0xFFFF00FFu; // magenta: never in a test image

// An image of distinct, partly transparent colours, padded by one magenta word a row.
Buffer pattern(int w, int h) {
    Buffer b(w, h, w + 1, padColour);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<std::uint32_t>(((x + y) % 3 == 0) ? 255 : ((x * 37 + y * 11) % 200) + 40);
            b.at(x, y) = (a << 24) | (static_cast<std::uint32_t>(x * 255 / std::max(w - 1, 1)) << 16) |
                         (static_cast<std::uint32_t>(y * 255 / std::max(h - 1, 1)) << 8) | 0x40u;
        }
    return b;
}

// A destination with something under the quad, so blending shows.
Buffer backdrop(int w, int h) {
    Buffer b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) << 8;
    return b;
}

struct Quad {
    glm::vec2 c[4];
};

// The image's corners for a centre, a size and a turn (degrees, clockwise on screen).
Quad placed(glm::vec2 centre, glm::vec2 size, float degrees = 0.0f) {
    const float r = degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
    const glm::vec2 ax{cs * size.x / 2, sn * size.x / 2}, ay{-sn * size.y / 2, cs * size.y / 2};
    return Quad{{centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay}};
}

const paint::Rect everything{0, 0, 1 << 14, 1 << 14};

struct Draw {
    const char* what;
    Quad quad;
    paint::Tint tint;
    paint::Mode mode;
    bool fill;
};

void drawOne(const Buffer& to, const Buffer& image, const Draw& d, const paint::Rect& clip) {
    if (d.fill) paint::fillQuad(to.px, clip, d.quad.c, d.tint, d.mode);
    else paint::drawImage(to.px, clip, image.px, d.quad.c, d.tint, d.mode);
}

std::string where(const Buffer& a, const Buffer& b) {
    for (int y = 0; y < a.px.h; ++y)
        for (int x = 0; x < a.px.w; ++x)
            if (a.at(x, y) != b.at(x, y)) return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "no difference";
}

} // namespace

TEST(Painter, APixelIsTheSameWhateverClipDrawsIt) {
    const Buffer image = pattern(23, 17);
    const paint::Tint white{}, tinted{200, 120, 255, 180};
    const Draw draws[] = {
        {"unscaled at a fractional place", placed({40.3f, 30.6f}, {23, 17}), white, paint::Mode::Blend, false},
        {"unscaled, copied", placed({41.5f, 29.5f}, {23, 17}), white, paint::Mode::Copy, false},
        {"unscaled, tinted", placed({40.3f, 30.6f}, {23, 17}), tinted, paint::Mode::Blend, false},
        {"stretched", placed({50.2f, 40.7f}, {61.3f, 45.9f}), white, paint::Mode::Blend, false},
        {"shrunk and tinted", placed({30.0f, 30.0f}, {11.4f, 7.7f}), tinted, paint::Mode::Blend, false},
        {"mirrored", placed({45.5f, 35.2f}, {-23, 17}), white, paint::Mode::Blend, false},
        {"upside down, stretched", placed({45.5f, 35.2f}, {40, -30}), white, paint::Mode::Copy, false},
        {"turned 30 degrees", placed({48.1f, 40.4f}, {50, 36}, 30.0f), white, paint::Mode::Blend, false},
        {"turned a quarter", placed({47.0f, 39.0f}, {23, 17}, 90.0f), tinted, paint::Mode::Blend, false},
        {"turned and off the edge", placed({5.0f, 75.0f}, {70, 40}, -20.0f), white, paint::Mode::Copy, false},
        {"filled, turned, half clear", placed({50.0f, 40.0f}, {60, 20}, 12.0f), {30, 200, 90, 128}, paint::Mode::Blend, true},
        {"filled upright, copied", placed({33.3f, 44.4f}, {30.5f, 20.5f}), {30, 200, 90, 255}, paint::Mode::Copy, true},
    };
    std::mt19937 random(7);
    for (const Draw& d : draws) {
        Buffer whole = backdrop(97, 83);
        drawOne(whole, image, d, everything);
        for (int round = 0; round < 6; ++round) {
            // Tiles of random sizes that cover the frame once between them.
            Buffer tiled = backdrop(97, 83);
            for (int y = 0; y < 83;) {
                const int th = 1 + static_cast<int>(random() % 29);
                for (int x = 0; x < 97;) {
                    const int tw = 1 + static_cast<int>(random() % 31);
                    drawOne(tiled, image, d, paint::Rect{x, y, tw, th});
                    x += tw;
                }
                y += th;
            }
            ASSERT_TRUE(whole == tiled) << d.what << ", round " << round << ": " << where(whole, tiled);
        }
        EXPECT_FALSE(whole == backdrop(97, 83)) << d.what << " drew nothing";
    }
}

TEST(Painter, TurnsAndMirrorsPutEachCornerWhereItBelongs) {
    // A 2x2 image of four opaque colours, drawn 20 times its size.
    Buffer image(2, 2);
    const std::uint32_t tl = 0xFFFF0000u, tr = 0xFF00FF00u, br = 0xFF0000FFu, bl = 0xFFFFFFFFu;
    image.at(0, 0) = tl, image.at(1, 0) = tr, image.at(1, 1) = br, image.at(0, 1) = bl;
    const struct {
        const char* what;
        Quad quad;
        std::uint32_t topLeft, topRight, bottomRight, bottomLeft; // of the screen square drawn
    } cases[] = {
        {"upright", placed({50, 50}, {40, 40}), tl, tr, br, bl},
        {"mirrored", placed({50, 50}, {-40, 40}), tr, tl, bl, br},
        {"upside down", placed({50, 50}, {40, -40}), bl, br, tr, tl},
        {"a quarter turn clockwise", placed({50, 50}, {40, 40}, 90.0f), bl, tl, tr, br},
        {"a half turn", placed({50, 50}, {40, 40}, 180.0f), br, bl, tl, tr},
    };
    for (const auto& c : cases) {
        Buffer to(100, 100);
        paint::drawImage(to.px, everything, image.px, c.quad.c, {}, paint::Mode::Blend);
        EXPECT_EQ(to.at(35, 35), c.topLeft) << c.what;
        EXPECT_EQ(to.at(64, 35), c.topRight) << c.what;
        EXPECT_EQ(to.at(64, 64), c.bottomRight) << c.what;
        EXPECT_EQ(to.at(35, 64), c.bottomLeft) << c.what;
        EXPECT_EQ(to.at(29, 50), 0u) << c.what << ": nothing outside";
        EXPECT_EQ(to.at(50, 71), 0u) << c.what << ": nothing outside";
    }
}

TEST(Painter, BlendAndTintMathsHoldAtTheirEdges) {
    for (std::uint32_t x = 0; x <= 255 * 255; ++x)
        ASSERT_EQ(paint::div255(x), (x + 127) / 255) << x;
    // One source pixel over one destination pixel, against the formula in real numbers.
    const std::uint32_t dst = 0xC0306090u;
    for (std::uint32_t a : {0u, 1u, 127u, 128u, 254u, 255u}) {
        for (std::uint32_t ta : {0u, 1u, 128u, 255u}) {
            for (std::uint32_t tr : {0u, 77u, 255u}) {
                Buffer image(1, 1), to(1, 1);
                image.at(0, 0) = (a << 24) | 0x00F01008u;
                to.at(0, 0) = dst;
                const Quad q = placed({0.5f, 0.5f}, {1, 1});
                paint::drawImage(to.px, everything, image.px, q.c, {static_cast<std::uint8_t>(tr), 255, 255, static_cast<std::uint8_t>(ta)},
                                 paint::Mode::Blend);
                const double k = std::round(a * ta / 255.0) / 255.0;
                auto channel = [&](int shift, double src) {
                    const double d = (dst >> shift) & 0xFF;
                    return static_cast<int>(std::lround(src * k + d * (1 - k)));
                };
                const std::uint32_t got = to.at(0, 0);
                const std::string what = "alpha " + std::to_string(a) + ", tint alpha " + std::to_string(ta) + ", tint red " + std::to_string(tr);
                EXPECT_NEAR(static_cast<int>((got >> 16) & 0xFF), channel(16, std::round(0xF0 * tr / 255.0)), 1) << what;
                EXPECT_NEAR(static_cast<int>((got >> 8) & 0xFF), channel(8, 0x10), 1) << what;
                EXPECT_NEAR(static_cast<int>(got & 0xFF), channel(0, 0x08), 1) << what;
                EXPECT_NEAR(static_cast<int>(got >> 24), channel(24, 255), 1) << what;
                if (k == 0.0) {
                    EXPECT_EQ(got, dst) << what << ": a clear pixel leaves the destination as it was";
                }
                if (k == 1.0 && tr == 255) {
                    EXPECT_EQ(got, 0xFFF01008u) << what << ": an opaque pixel replaces it";
                }
            }
        }
    }
    // A copy writes the tinted source as it is; a filled quad of alpha 0 leaves everything.
    Buffer image(1, 1), to(1, 1);
    image.at(0, 0) = 0xFF80FF40u;
    const Quad q = placed({0.5f, 0.5f}, {1, 1});
    paint::drawImage(to.px, everything, image.px, q.c, {255, 0, 255, 255}, paint::Mode::Copy);
    EXPECT_EQ(to.at(0, 0), 0xFF800040u);
    paint::fillQuad(to.px, everything, q.c, {1, 2, 3, 0}, paint::Mode::Blend);
    EXPECT_EQ(to.at(0, 0), 0xFF800040u);
}

TEST(Painter, SpansStopAtTheImagesBordersWhereverTheQuadFalls) {
    // Every drawn pixel comes from inside the image: never the row padding (magenta), never
    // past the buffer (the sanitizer's), at fractional places, scales and angles near the
    // borders' pixel centres.
    const Buffer image = pattern(9, 7);
    int drawn = 0;
    for (int i = 0; i < 400; ++i) {
        const float off = static_cast<float>(i % 20) * 0.05f;
        const float scale = 0.5f + static_cast<float>(i % 7) * 0.5f;
        const float degrees = (i % 5 == 0) ? 0.0f : static_cast<float>(i) * 9.7f;
        const Quad q = placed({20.0f + off, 20.5f - off}, {9 * scale, 7 * scale}, degrees);
        Buffer to(41, 41);
        paint::drawImage(to.px, everything, image.px, q.c, {}, paint::Mode::Copy);
        for (std::uint32_t w : to.words) {
            ASSERT_NE(w, padColour) << "quad " << i << " read past a row's end";
            drawn += w != 0;
        }
    }
    EXPECT_GT(drawn, 0);
    // A quad whose edges fall on whole pixels covers exactly its pixels.
    Buffer to(20, 20);
    const Quad q = placed({10, 10}, {8, 6});
    paint::fillQuad(to.px, everything, q.c, {255, 255, 255, 255}, paint::Mode::Copy);
    int covered = 0;
    for (std::uint32_t w : to.words) covered += w != 0;
    EXPECT_EQ(covered, 48);
    EXPECT_EQ(to.at(6, 7), 0xFFFFFFFFu);
    EXPECT_EQ(to.at(5, 7), 0u);
    EXPECT_EQ(to.at(13, 12), 0xFFFFFFFFu);
    EXPECT_EQ(to.at(14, 12), 0u);
}

TEST(Painter, APictureOneTexelThinStretchedReadsOnlyItsTexels) {
    // Stretching mixes each texel with its neighbour; along a side one texel long there is
    // none, and neither the row padding (magenta) nor a word past the last row may stand in.
    const struct {
        const char* what;
        int w, h;
        glm::vec2 size;
    } cases[] = {
        {"one wide, stretched", 1, 5, {12.0f, 40.0f}},
        {"one wide, mirrored", 1, 5, {-12.0f, 40.0f}},
        {"one tall, stretched", 5, 1, {40.0f, 12.0f}},
        {"one tall, upside down", 5, 1, {40.0f, -12.0f}},
        {"a single texel", 1, 1, {17.0f, 9.0f}},
    };
    for (const auto& c : cases) {
        const Buffer patterned = pattern(c.w, c.h);
        Buffer exact(c.w, c.h); // no padding: a read past the last row is the sanitizer's
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) exact.at(x, y) = patterned.at(x, y);
        const Buffer* images[] = {&patterned, &exact};
        for (const Buffer* image : images) {
            Buffer to(60, 60);
            paint::drawImage(to.px, everything, image->px, placed({30.3f, 30.6f}, c.size).c, {}, paint::Mode::Copy);
            int drawn = 0;
            for (std::uint32_t w : to.words) {
                ASSERT_NE(w, padColour) << c.what << ": read past a row's end";
                drawn += w != 0;
            }
            EXPECT_GT(drawn, 100) << c.what;
            // Across the thin side every pixel is the same.
            if (c.w == 1) {
                EXPECT_EQ(to.at(26, 30), to.at(34, 30)) << c.what;
            }
            if (c.h == 1) {
                EXPECT_EQ(to.at(30, 26), to.at(30, 34)) << c.what;
            }
        }
    }
}

TEST(Painter, HugeAndDegenerateQuadsAreDrawnSafely) {
    const Buffer image = pattern(16, 16);
    const struct {
        const char* what;
        Quad quad;
        bool coversAll;
    } cases[] = {
        {"a million pixels across, turned", placed({30, 30}, {1e6f, 1e6f}, 33.0f), true},
        {"a million pixels across, upright", placed({30, 30}, {1e6f, 1e6f}), true},
        {"far away", placed({1e9f, -1e9f}, {20, 20}), false},
        {"corners at 1e30", placed({1e30f, 1e30f}, {1e30f, 1e30f}, 10.0f), false},
        {"no area", Quad{{{10, 10}, {10, 10}, {10, 10}, {10, 10}}}, false},
        {"a line", Quad{{{10, 10}, {50, 50}, {50, 50}, {10, 10}}}, false},
        {"a sliver", placed({30, 30}, {40, 1e-7f}, 20.0f), false},
        {"not a number", Quad{{{NAN, 10}, {50, 50}, {50, 50}, {10, 10}}}, false},
    };
    for (const auto& c : cases) {
        for (bool fill : {false, true}) {
            Buffer to(60, 60);
            if (fill) paint::fillQuad(to.px, everything, c.quad.c, {255, 255, 255, 255}, paint::Mode::Copy);
            else paint::drawImage(to.px, everything, image.px, c.quad.c, {}, paint::Mode::Copy);
            int covered = 0;
            for (std::uint32_t w : to.words) {
                ASSERT_NE(w, padColour) << c.what;
                covered += w != 0;
            }
            if (c.coversAll) EXPECT_EQ(covered, 60 * 60) << c.what << (fill ? " (filled)" : "");
            else EXPECT_EQ(covered, 0) << c.what << (fill ? " (filled)" : "");
        }
    }
    // Clips outside the target, or empty, draw nothing.
    Buffer to(10, 10);
    const Quad q = placed({5, 5}, {10, 10});
    for (const paint::Rect clip : {paint::Rect{-20, -20, 10, 10}, paint::Rect{3, 3, 0, 5}, paint::Rect{12, 0, 5, 5}})
        paint::fillQuad(to.px, clip, q.c, {255, 255, 255, 255}, paint::Mode::Copy);
    for (std::uint32_t w : to.words) EXPECT_EQ(w, 0u);
}

namespace {
// Flat colour as drawn art has it: long runs, single pixels between them, runs fully clear and
// half clear, a row pattern that changes every third row (so stretched drawing mixes rows that
// differ); padded rows, as a surface's may be.
Buffer flat(int w, int h) {
    Buffer b(w, h, w + 3, padColour);
    for (int y = 0; y < h; ++y) {
        const auto band = static_cast<std::uint32_t>(y / 3);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = 0;
            if (x < w / 4) p = 0xFF200000u | (band * 20) << 8;                           // opaque, long
            else if (x == w / 4) p = 0xFF00FF00u ^ static_cast<std::uint32_t>(y);         // one pixel
            else if (x < w / 2) p = 0x00112233u;                                           // clear
            else if (x == w / 2) p = 0x7F00FFFFu ^ (band << 4);                           // one, half clear
            else if (x < 3 * w / 4) p = 0x80405060u + (band << 16);                       // half clear, long
            else if (x == 3 * w / 4) p = (200u << 24) | static_cast<std::uint32_t>(x * y); // one, mostly opaque
            else p = 0xFF3366CCu;
            b.at(x, y) = p;
        }
    }
    return b;
}

paint::Runs runsOf(const Buffer& b) {
    std::optional<paint::Runs> r = paint::encodeRuns(b.px);
    if (!r) ADD_FAILURE() << "did not encode";
    return r ? *r : paint::Runs{};
}
} // namespace

TEST(PainterRuns, RunsDrawExactlyThePixelsOfTheImageTheyCameFrom) {
    const Buffer image = flat(40, 30);
    const paint::Runs runs = runsOf(image);
    ASSERT_TRUE(runs.valid());
    const paint::Tint white{}, tinted{200, 120, 255, 255}, faded{255, 255, 255, 140};
    const struct {
        const char* what;
        Quad quad;
        paint::Tint tint;
        paint::Mode mode;
        paint::Rect clip;
    } cases[] = {
        {"own size, blended", placed({50.0f, 40.0f}, {40, 30}), white, paint::Mode::Blend, everything},
        {"own size at a fractional place, copied", placed({50.3f, 39.6f}, {40, 30}), white, paint::Mode::Copy, everything},
        {"own size, tinted", placed({50.0f, 40.0f}, {40, 30}), tinted, paint::Mode::Blend, everything},
        {"own size, faded", placed({50.0f, 40.0f}, {40, 30}), faded, paint::Mode::Blend, everything},
        {"own size, tinted and copied", placed({50.0f, 40.0f}, {40, 30}), tinted, paint::Mode::Copy, everything},
        {"upside down at own size", placed({50.0f, 40.0f}, {40, -30}), white, paint::Mode::Blend, everything},
        {"stretched", placed({50.2f, 40.7f}, {83.3f, 67.9f}), white, paint::Mode::Blend, everything},
        {"shrunk, faded", placed({48.0f, 41.0f}, {27.4f, 17.7f}), faded, paint::Mode::Blend, everything},
        {"stretched one way, copied", placed({50.0f, 40.0f}, {40, 61}), tinted, paint::Mode::Copy, everything},
        {"mirrored", placed({45.5f, 35.2f}, {-40, 30}), white, paint::Mode::Blend, everything},
        {"mirrored and stretched", placed({45.5f, 35.2f}, {-70, 45}), white, paint::Mode::Blend, everything},
        {"turned 30 degrees", placed({48.1f, 40.4f}, {60, 45}, 30.0f), white, paint::Mode::Blend, everything},
        {"turned a quarter, tinted", placed({47.0f, 39.0f}, {40, 30}, 90.0f), tinted, paint::Mode::Blend, everything},
        {"own size, clipped through the middle", placed({50.0f, 40.0f}, {40, 30}), white, paint::Mode::Blend, paint::Rect{43, 31, 13, 9}},
        {"stretched, clipped", placed({50.0f, 40.0f}, {70, 50}), faded, paint::Mode::Blend, paint::Rect{21, 37, 50, 3}},
        {"turned, clipped", placed({50.0f, 40.0f}, {60, 45}, -25.0f), white, paint::Mode::Copy, paint::Rect{30, 20, 20, 30}},
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        Buffer raw = backdrop(97, 83), ran = backdrop(97, 83);
        paint::drawImage(raw.px, c.clip, image.px, c.quad.c, c.tint, c.mode);
        paint::drawImage(ran.px, c.clip, runs, c.quad.c, c.tint, c.mode);
        ASSERT_TRUE(raw == ran) << c.what << ": " << where(raw, ran);
        EXPECT_FALSE(raw == backdrop(97, 83)) << c.what << " drew nothing";
        // Drawn in pieces of random sizes, the runs give the same pixels again.
        Buffer tiled = backdrop(97, 83);
        for (int y = 0; y < 83;) {
            const int th = 1 + static_cast<int>(random() % 23);
            for (int x = 0; x < 97;) {
                const int tw = 1 + static_cast<int>(random() % 29);
                const paint::Rect tile{x, y, tw, th};
                const int x0 = std::max(tile.x, c.clip.x), y0 = std::max(tile.y, c.clip.y);
                const int x1 = std::min(tile.x + tile.w, c.clip.x + c.clip.w), y1 = std::min(tile.y + tile.h, c.clip.y + c.clip.h);
                if (x1 > x0 && y1 > y0) paint::drawImage(tiled.px, paint::Rect{x0, y0, x1 - x0, y1 - y0}, runs, c.quad.c, c.tint, c.mode);
                x += tw;
            }
            y += th;
        }
        ASSERT_TRUE(raw == tiled) << c.what << ", in pieces: " << where(raw, tiled);
    }
}

TEST(PainterRuns, EncodingKeepsEveryPixelOrGivesUp) {
    const Buffer image = flat(40, 30);
    const paint::Runs runs = runsOf(image);
    EXPECT_EQ(runs.rowStart.size(), 31u);
    EXPECT_EQ(runs.colors.size(), 30u * 7u) << "seven runs a row";
    EXPECT_LE(runs.bytes() * 3, std::size_t{40} * 30 * 4) << "at most a third of the pixels' bytes";
    EXPECT_FALSE(runs.opaque());
    Buffer back(40, 30);
    paint::decode(runs, back.px);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(back.at(x, y), image.at(x, y)) << x << ", " << y;
    // A part of a row, from inside a run to inside another.
    std::vector<std::uint32_t> part(17);
    paint::decodeRow(runs, 13, 9, 17, part.data());
    for (int i = 0; i < 17; ++i) EXPECT_EQ(part[static_cast<std::size_t>(i)], image.at(9 + i, 13)) << i;

    Buffer solid(64, 8);
    for (std::uint32_t& w : solid.words) w = 0xFF102030u;
    const std::optional<paint::Runs> one = paint::encodeRuns(solid.px);
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->opaque());
    EXPECT_EQ(one->colors.size(), 8u);
    // Where pixels seldom repeat, runs would be bigger than the pixels: nothing.
    EXPECT_FALSE(paint::encodeRuns(pattern(40, 30).px));
    // Nor from nothing.
    EXPECT_FALSE(paint::encodeRuns(paint::Pixels{}));
}

TEST(PainterRuns, RunsThatDoNotDescribeAWholeImageAreRefused) {
    const paint::Runs good = runsOf(flat(40, 30));
    ASSERT_TRUE(good.valid());
    const struct {
        const char* what;
        std::function<void(paint::Runs&)> damage;
    } cases[] = {
        {"a row a pixel short", [](paint::Runs& r) { r.ends[r.rowStart[4 + 1] - 1] = 39; }},
        {"a row a pixel long", [](paint::Runs& r) { r.ends[r.rowStart[4 + 1] - 1] = 41; }},
        {"runs out of order", [](paint::Runs& r) { std::swap(r.ends[r.rowStart[7]], r.ends[r.rowStart[7] + 1]); }},
        {"an empty run", [](paint::Runs& r) { r.ends[r.rowStart[2] + 1] = r.ends[r.rowStart[2]]; }},
        {"an empty row", [](paint::Runs& r) { r.rowStart[3] = r.rowStart[2]; }},
        {"rows out of order", [](paint::Runs& r) { r.rowStart[3] = r.rowStart[5]; }},
        {"a row start past the runs", [](paint::Runs& r) { r.rowStart[29] = 100000; }},
        {"a row missing", [](paint::Runs& r) { r.rowStart.pop_back(); }},
        {"a colour missing", [](paint::Runs& r) { r.colors.pop_back(); }},
        {"no width", [](paint::Runs& r) { r.w = 0; }},
        {"taller than its rows", [](paint::Runs& r) { r.h = 31; }},
    };
    for (const auto& c : cases) {
        paint::Runs r = good;
        c.damage(r);
        EXPECT_FALSE(r.valid()) << c.what;
    }
}
