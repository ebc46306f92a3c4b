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

namespace {
// The painter's rules pixel by pixel, for the quads it draws from the nearest texel (turned,
// mirrored, at the image's own size): the pixel's centre mapped into the image with the same
// fixed-point mapping, the texel under it tinted, then blended or copied. Slow and plain, so a
// faster path can be held to it byte for byte.
namespace reference {
using i64 = std::int64_t;
constexpr i64 one = i64{1} << 16;

struct Mapping {
    i64 u0 = 0, dux = 0, duy = 0, v0 = 0, dvx = 0, dvy = 0;
    bool upright = false;
    bool ok = false;
};

Mapping mapFor(const glm::vec2 c[4], int w, int h) {
    Mapping m;
    const double x0 = c[0].x, y0 = c[0].y;
    double e1x = static_cast<double>(c[1].x) - x0, e1y = static_cast<double>(c[1].y) - y0;
    double e2x = static_cast<double>(c[3].x) - x0, e2y = static_cast<double>(c[3].y) - y0;
    const bool upright = std::abs(e1y) < 1e-3 && std::abs(e2x) < 1e-3;
    if (upright) e1y = e2x = 0.0;
    const double det = e1x * e2y - e1y * e2x;
    if (std::abs(det) < 1e-9) return m;
    const double W = w, H = h, s = static_cast<double>(one);
    const double aux = e2y / det * W, auy = -e2x / det * W, avx = -e1y / det * H, avy = e1x / det * H;
    m.dux = std::llround(aux * s), m.duy = std::llround(auy * s), m.dvx = std::llround(avx * s), m.dvy = std::llround(avy * s);
    m.u0 = std::llround(((-x0 * e2y + y0 * e2x) / det * W + 0.5 * (aux + auy)) * s);
    m.v0 = std::llround(((-y0 * e1x + x0 * e1y) / det * H + 0.5 * (avx + avy)) * s);
    if (upright) {
        if (std::abs(std::abs(e1x) - W) < 0.01) m.dux = e1x > 0 ? one : -one;
        if (std::abs(std::abs(e2y) - H) < 0.01) m.dvy = e2y > 0 ? one : -one;
    }
    m.upright = upright;
    m.ok = true;
    return m;
}

std::uint32_t tinted(std::uint32_t p, paint::Tint t) {
    auto ch = [&](int shift, std::uint32_t k) { return paint::div255(((p >> shift) & 0xFFu) * k) << shift; };
    return ch(24, t.a) | ch(16, t.r) | ch(8, t.g) | ch(0, t.b);
}

std::uint32_t over(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t a = s >> 24;
    auto ch = [&](int shift, std::uint32_t sc) { return paint::div255(sc * a + ((d >> shift) & 0xFFu) * (255 - a)) << shift; };
    return ch(24, 255) | ch(16, (s >> 16) & 0xFFu) | ch(8, (s >> 8) & 0xFFu) | ch(0, s & 0xFFu);
}

// f / 256 of the way from a to b in each channel, rounded down.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    std::uint32_t out = 0;
    for (int shift : {24, 16, 8, 0})
        out |= ((((a >> shift) & 0xFFu) * (256 - f) + ((b >> shift) & 0xFFu) * f) >> 8) << shift;
    return out;
}

// Where the sample point c (16.16) falls between two texels of a side `size` long: the two,
// each held to the side, and how far from the first (in 256ths).
struct Between {
    int i0, i1;
    std::uint32_t f;
};
Between between(i64 c, int size) {
    const i64 s = c - one / 2, i = s >> 16;
    return {static_cast<int>(std::clamp<i64>(i, 0, size - 1)), static_cast<int>(std::clamp<i64>(i + 1, 0, size - 1)),
            static_cast<std::uint32_t>((s >> 8) & 0xFF)};
}

// A stretched upright picture's texel at (u, v): its two rows mixed first, then the two
// columns of that; where both sample texels are held to the same edge texel, that texel.
std::uint32_t linearTexel(const Buffer& image, i64 u, i64 v) {
    const Between c = between(u, image.px.w), r = between(v, image.px.h);
    auto column = [&](int x) { return r.i0 == r.i1 ? image.at(x, r.i0) : mix(image.at(x, r.i0), image.at(x, r.i1), r.f); };
    return c.i0 == c.i1 ? column(c.i0) : mix(column(c.i0), column(c.i1), c.f);
}

void draw(Buffer& to, const paint::Rect& clip, const Buffer& image, const Quad& q, paint::Tint tint, paint::Mode mode) {
    const Mapping m = mapFor(q.c, image.px.w, image.px.h);
    if (!m.ok || (mode == paint::Mode::Blend && tint.a == 0)) return;
    // Upright and at another size than its own (either way): filtered; else the nearest texel.
    const bool linear = m.upright && !(std::abs(m.dux) == one && std::abs(m.dvy) == one);
    const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    const int x1 = std::min(clip.x + clip.w, to.px.w), y1 = std::min(clip.y + clip.h, to.px.h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const i64 u = m.u0 + x * m.dux + y * m.duy, v = m.v0 + x * m.dvx + y * m.dvy;
            if (u < 0 || v < 0 || u >= (i64{image.px.w} << 16) || v >= (i64{image.px.h} << 16)) continue;
            const std::uint32_t texel = linear ? linearTexel(image, u, v) : image.at(static_cast<int>(u >> 16), static_cast<int>(v >> 16));
            const std::uint32_t p = tinted(texel, tint);
            to.at(x, y) = mode == paint::Mode::Copy ? p : over(to.at(x, y), p);
        }
}
} // namespace reference

// Runs of any image, however little they save (encodeRuns gives up on those).
paint::Runs runsAlways(const Buffer& b) {
    paint::Runs r;
    r.w = b.px.w;
    r.h = b.px.h;
    for (int y = 0; y < b.px.h; ++y) {
        r.rowStart.push_back(static_cast<std::uint32_t>(r.colors.size()));
        for (int x = 1; x <= b.px.w; ++x)
            if (x == b.px.w || b.at(x, y) != b.at(x - 1, y)) {
                r.colors.push_back(b.at(x - 1, y));
                r.ends.push_back(static_cast<std::uint16_t>(x));
            }
    }
    r.rowStart.push_back(static_cast<std::uint32_t>(r.colors.size()));
    return r;
}

// A disc as drawn art rasterises: clear outside, an edge soft over two pixels, an outline,
// flat inside.
Buffer softDisc(int size) {
    Buffer b(size, size, size + 2, padColour);
    const float c = static_cast<float>(size) / 2, r = c - 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c) - r;
            const float cover = std::clamp(0.5f - d / 2, 0.0f, 1.0f);
            const auto a = static_cast<std::uint32_t>(std::lround(cover * 255));
            b.at(x, y) = (a << 24) | (d > -4 ? 0x3B2F2Fu : 0xF2C14Eu);
        }
    return b;
}
} // namespace

// Every build of the loops that gather texels this machine runs, one after the other (the
// widest again after).
void forEachGatherBuild(const std::function<void()>& check) {
    const struct {
        const char* what;
        paint::GatherBuild build;
    } builds[] = {{"the widest loops", paint::GatherBuild::Widest}, {"the AVX2 loops", paint::GatherBuild::Avx2},
                  {"the plain loops", paint::GatherBuild::Plain}};
    for (const auto& b : builds) {
        if (!paint::useGathers(b.build)) continue;
        SCOPED_TRACE(b.what);
        check();
    }
    paint::useGathers(paint::GatherBuild::Widest);
}

TEST(PainterExact, NearestTexelPathsGiveThePixelsOfThePlainRules) {
    forEachGatherBuild([] {
        const Buffer flatWide = flat(150, 24), disc = softDisc(40), oneWide = pattern(1, 9), oneTall = pattern(9, 1);
        const struct {
            const char* what;
            const Buffer& image;
        } images[] = {{"flat art", flatWide}, {"a soft disc", disc}, {"one texel wide", oneWide}, {"one texel tall", oneTall}};
        // Turns and flips: at the image's size and scaled, every way round, and within a hair of
        // the quarter turns, where a step along a row is nearly zero and may be either sign.
        const struct {
            const char* what;
            float scaleX, scaleY, degrees;
        } quads[] = {
            {"upright at its size", 1, 1, 0},         {"upside down at its size", 1, -1, 0}, {"mirrored at its size", -1, 1, 0},
            {"a hair past upright", 1, 1, 0.02f},     {"a hair before upright", 1, 1, -0.02f}, {"turned 7 degrees", 1, 1, 7},
            {"turned 45, shrunk", 0.8f, 0.8f, 45},    {"a hair short of a quarter", 1, 1, 89.98f}, {"a quarter turn", 1, 1, 90},
            {"a hair past a quarter", 1.3f, 1.3f, 90.02f}, {"turned 135, stretched", 1.7f, 1.2f, 135}, {"a hair short of a half", 1, 1, 179.97f},
            {"a half turn", 1, 1, 180},               {"turned back 30, mirrored", -1, 1, -30}, {"three quarters, flipped", 1, -0.9f, 270},
        };
        const paint::Tint tints[] = {{}, {255, 255, 255, 200}, {255, 255, 255, 0}, {232, 93, 93, 232}, {255, 209, 102, 0}};
        const paint::Rect clips[] = {everything, {31, 27, 23, 19}};
        for (const auto& im : images) {
            const paint::Runs runs = runsAlways(im.image);
            ASSERT_TRUE(runs.valid()) << im.what;
            std::vector<std::pair<std::string, Quad>> shapes;
            const glm::vec2 own{static_cast<float>(im.image.px.w), static_cast<float>(im.image.px.h)};
            for (const auto& q : quads) shapes.emplace_back(q.what, placed({48.3f, 40.6f}, own * glm::vec2{q.scaleX, q.scaleY}, q.degrees));
            // Sheared, with corners on quarter pixels: edges run through pixel centres exactly, row
            // after row, where a span's end is a whole quotient.
            for (const float x0 : {20.0f, 20.25f, 20.5f, 20.75f})
                for (const glm::vec2 shear : {glm::vec2{8, 0}, glm::vec2{-12, 0}, glm::vec2{0, 6}, glm::vec2{0, -10}}) {
                    const glm::vec2 c0{x0, 17.5f}, e1 = glm::vec2{own.x * 2 + 1, 0} + glm::vec2{0, shear.y},
                                                  e2 = glm::vec2{0, std::min(own.y * 2, 50.0f)} + glm::vec2{shear.x, 0};
                    shapes.emplace_back("sheared from x " + std::to_string(x0) + " by " + std::to_string(shear.x) + ", " + std::to_string(shear.y),
                                        Quad{{c0, c0 + e1, c0 + e1 + e2, c0 + e2}});
                }
            for (const auto& [shape, quad] : shapes)
                for (const paint::Tint tint : tints)
                    for (const paint::Mode mode : {paint::Mode::Blend, paint::Mode::Copy})
                        for (const paint::Rect& clip : clips) {
                            Buffer expected = backdrop(97, 83), fromPixels = backdrop(97, 83), fromRuns = backdrop(97, 83);
                            reference::draw(expected, clip, im.image, quad, tint, mode);
                            paint::drawImage(fromPixels.px, clip, im.image.px, quad.c, tint, mode);
                            paint::drawImage(fromRuns.px, clip, runs, quad.c, tint, mode);
                            const std::string what = std::string(im.what) + ", " + shape + ", tint alpha " + std::to_string(tint.a) +
                                                     (mode == paint::Mode::Copy ? ", copied" : ", blended") +
                                                     (clip.w == everything.w ? "" : ", clipped");
                            ASSERT_TRUE(fromPixels == expected) << what << " from pixels: " << where(expected, fromPixels);
                            ASSERT_TRUE(fromRuns == expected) << what << " from runs: " << where(expected, fromRuns);
                        }
        }
    });
}

TEST(PainterExact, TurnedRowsOfEveryLengthEndWhereTheyShould) {
    // Rows are put sixteen (or eight) pixels at a time: a clip 1 to 40 pixels wide gives rows
    // whose last block is every length from one pixel to whole, and a pixel written or read past
    // a row's end shows against the backdrop beside it.
    forEachGatherBuild([] {
        const Buffer art = pattern(64, 12);
        const paint::Runs runs = runsAlways(art);
        const Quad quad = placed({50.3f, 40.6f}, {64, 12}, 0.6f);
        for (const paint::Tint tint : {paint::Tint{}, paint::Tint{255, 255, 255, 140}, paint::Tint{90, 200, 30, 230}})
            for (const paint::Mode mode : {paint::Mode::Blend, paint::Mode::Copy})
                for (int w = 1; w <= 40; ++w) {
                    const paint::Rect clip{23, 33, w, 16};
                    Buffer expected = backdrop(97, 83), fromPixels = backdrop(97, 83), fromRuns = backdrop(97, 83);
                    reference::draw(expected, clip, art, quad, tint, mode);
                    paint::drawImage(fromPixels.px, clip, art.px, quad.c, tint, mode);
                    paint::drawImage(fromRuns.px, clip, runs, quad.c, tint, mode);
                    const std::string what = std::to_string(w) + " wide, tint alpha " + std::to_string(tint.a) +
                                             (mode == paint::Mode::Copy ? ", copied" : ", blended");
                    ASSERT_FALSE(expected == backdrop(97, 83)) << what;
                    ASSERT_TRUE(fromPixels == expected) << what << " from pixels: " << where(expected, fromPixels);
                    ASSERT_TRUE(fromRuns == expected) << what << " from runs: " << where(expected, fromRuns);
                }
    });
}

TEST(PainterExact, AnImageTooWideForShortSumsTurnsAsAnyOther) {
    forEachGatherBuild([] {
        // 40000 texels across: its 16.16 columns do not fit 31 bits, so rows are found the long way.
        Buffer wide(40000, 2);
        for (int x = 0; x < 40000; ++x) {
            wide.at(x, 0) = 0xFF000000u | static_cast<std::uint32_t>(x * 2654435761u >> 8);
            wide.at(x, 1) = 0x80000000u | static_cast<std::uint32_t>(x);
        }
        const paint::Runs runs = runsAlways(wide);
        for (const float degrees : {0.5f, 30.0f, 90.0f, 180.0f, -100.0f})
            for (const paint::Tint tint : {paint::Tint{}, paint::Tint{200, 100, 50, 180}}) {
                // Far right of the image: the quad's centre is placed so the screen shows its end.
                const Quad quad = placed({-19950.0f, 40.0f}, {40000.0f, 60.0f}, 0.0f);
                Quad turned = quad;
                const float r = degrees * 3.14159265f / 180.0f;
                for (glm::vec2& c : turned.c) {
                    const glm::vec2 d = c - glm::vec2{40.0f, 40.0f};
                    c = glm::vec2{40.0f, 40.0f} + glm::vec2{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
                }
                Buffer expected = backdrop(80, 80), fromPixels = backdrop(80, 80), fromRuns = backdrop(80, 80);
                reference::draw(expected, everything, wide, turned, tint, paint::Mode::Blend);
                paint::drawImage(fromPixels.px, everything, wide.px, turned.c, tint, paint::Mode::Blend);
                paint::drawImage(fromRuns.px, everything, runs, turned.c, tint, paint::Mode::Blend);
                EXPECT_FALSE(expected == backdrop(80, 80)) << degrees;
                EXPECT_TRUE(fromPixels == expected) << degrees << " degrees from pixels: " << where(expected, fromPixels);
                EXPECT_TRUE(fromRuns == expected) << degrees << " degrees from runs: " << where(expected, fromRuns);
            }
    });
}

TEST(PainterExact, StretchedPicturesGiveThePixelsOfThePlainRules) {
    // Flat art (long runs, clear and half-clear ones, single pixels), a soft disc (short runs at
    // its edge), a pattern no two of whose texels are alike, and the thinnest pictures.
    const Buffer flatWide = flat(150, 24), disc = softDisc(40), bigDisc = softDisc(96), distinct = pattern(23, 17), twoWide = pattern(2, 9),
                 oneWide = pattern(1, 9), oneTall = pattern(9, 1);
    const struct {
        const char* what;
        const Buffer& image;
    } images[] = {{"flat art", flatWide},       {"a soft disc", disc},          {"a big soft disc", bigDisc},  {"all texels distinct", distinct},
                  {"two texels wide", twoWide}, {"one texel wide", oneWide},    {"one texel tall", oneTall}};
    // Sizes relative to the picture's own, and where its centre goes (fractional, and hanging
    // off the left and top, so a row starts inside the picture and inside a run).
    const struct {
        const char* what;
        glm::vec2 scale, centre;
    } quads[] = {
        {"squeezed a little", {0.92f, 0.96f}, {48.3f, 40.6f}},     {"swollen a little", {1.06f, 1.07f}, {48.6f, 40.2f}},
        {"halved", {0.5f, 0.5f}, {40.1f, 30.9f}},                  {"a third", {0.33f, 0.37f}, {30.0f, 30.0f}},
        {"three times", {3.1f, 2.9f}, {47.7f, 41.4f}},             {"seven times", {7.0f, 7.0f}, {52.25f, 44.5f}},
        {"wider only", {1.4f, 1.0f}, {48.0f, 40.0f}},              {"taller only", {1.0f, 1.6f}, {48.5f, 40.5f}},
        {"mirrored, squeezed", {-0.92f, 0.96f}, {48.3f, 40.6f}},   {"mirrored, three times", {-3.1f, 2.9f}, {47.7f, 41.4f}},
        {"upside down, swollen", {1.06f, -1.07f}, {48.6f, 40.2f}}, {"both ways flipped", {-1.3f, -0.8f}, {45.1f, 37.3f}},
        {"off the left and top", {2.2f, 2.4f}, {3.3f, 4.1f}},      {"off the right and bottom", {2.2f, 2.4f}, {92.6f, 79.9f}},
    };
    // Fades to just short of opaque and to just visible, where a flat stretch is neither put
    // as it is nor left out.
    const paint::Tint tints[] = {{},           {255, 255, 255, 200}, {255, 255, 255, 254}, {255, 255, 255, 0},
                                 {40, 80, 160, 1}, {232, 93, 93, 232}, {120, 209, 102, 255}, {255, 209, 102, 0}};
    const paint::Rect clips[] = {everything, {31, 27, 23, 19}, {0, 40, 97, 1}};
    auto check = [&](const Buffer& image, const paint::Runs& runs, const Quad& quad, const std::string& what) {
        for (const paint::Tint tint : tints)
            for (const paint::Mode mode : {paint::Mode::Blend, paint::Mode::Copy})
                for (const paint::Rect& clip : clips) {
                    Buffer expected = backdrop(97, 83);
                    reference::draw(expected, clip, image, quad, tint, mode);
                    const std::string how = what + ", tint " + std::to_string(tint.r) + " " + std::to_string(tint.g) + " " + std::to_string(tint.b) +
                                            " " + std::to_string(tint.a) + (mode == paint::Mode::Copy ? ", copied" : ", blended") +
                                            (clip.w == everything.w ? "" : ", clipped to " + std::to_string(clip.w) + "x" + std::to_string(clip.h));
                    forEachGatherBuild([&] {
                        Buffer fromPixels = backdrop(97, 83), fromRuns = backdrop(97, 83);
                        paint::drawImage(fromPixels.px, clip, image.px, quad.c, tint, mode);
                        paint::drawImage(fromRuns.px, clip, runs, quad.c, tint, mode);
                        ASSERT_TRUE(fromPixels == expected) << how << " from pixels: " << where(expected, fromPixels);
                        ASSERT_TRUE(fromRuns == expected) << how << " from runs: " << where(expected, fromRuns);
                    });
                    if (HasFatalFailure()) return;
                }
    };
    std::mt19937 random(5);
    for (const auto& im : images) {
        const paint::Runs runs = runsAlways(im.image);
        ASSERT_TRUE(runs.valid()) << im.what;
        const glm::vec2 own{static_cast<float>(im.image.px.w), static_cast<float>(im.image.px.h)};
        for (const auto& q : quads) {
            check(im.image, runs, placed(q.centre, own * q.scale), std::string(im.what) + ", " + q.what);
            if (HasFatalFailure()) return;
        }
        // And sizes and places at random, where an edge may fall anywhere against a texel.
        std::uniform_real_distribution<float> scale(0.3f, 4.0f), place(-10.0f, 100.0f);
        for (int i = 0; i < 12; ++i) {
            const glm::vec2 s{scale(random) * (random() % 4 == 0 ? -1.0f : 1.0f), scale(random) * (random() % 4 == 0 ? -1.0f : 1.0f)};
            const glm::vec2 centre{place(random), place(random)};
            check(im.image, runs, placed(centre, own * s),
                  std::string(im.what) + ", at random: scale " + std::to_string(s.x) + " x " + std::to_string(s.y) + " at " +
                      std::to_string(centre.x) + ", " + std::to_string(centre.y));
            if (HasFatalFailure()) return;
        }
    }
}
