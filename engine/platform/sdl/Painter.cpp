#include "engine/platform/sdl/Painter.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h> // gathers, in functions built for the processors that have them
#endif

namespace eng::sdl::paint {
namespace {
using i64 = std::int64_t;
constexpr int frac = 16; // texel coordinates are 16.16 fixed point
constexpr i64 one = i64{1} << frac;
constexpr std::uint32_t lanes = 0x00FF00FFu; // two 8-bit channels, each in a 16-bit lane
// Beyond these a quad is a sliver thinner than any pixel or lies absurdly far away; it
// draws nothing rather than overflow the fixed-point sums.
constexpr double maxStep = static_cast<double>(i64{1} << 40);
constexpr double maxOrigin = static_cast<double>(i64{1} << 50);
constexpr int maxSide = 1 << 15; // of a target: x * step then stays far inside 64 bits
constexpr int maxRunWidth = 0xFFFF; // a run's end is 16 bits

// Texel coordinates of pixel centres, exactly affine in integers:
//   U(x, y) = u0 + x * dux + y * duy, V likewise.
// Computed once per quad from its corners, so a pixel's texel never depends on where a
// clip starts.
struct Mapping {
    i64 u0 = 0, dux = 0, duy = 0;
    i64 v0 = 0, dvx = 0, dvy = 0;
    i64 uLimit = 0, vLimit = 0; // the image's size, 16.16
    bool upright = false;       // dvx == duy == 0
    bool ok = false;
};

bool fixedStep(double v, i64& out) {
    if (!std::isfinite(v) || std::abs(v) > maxStep) return false;
    out = std::llround(v);
    return true;
}

Mapping mapFor(const glm::vec2 c[4], int w, int h) {
    Mapping m;
    if (w <= 0 || h <= 0) return m;
    const double x0 = c[0].x, y0 = c[0].y;
    double e1x = static_cast<double>(c[1].x) - x0, e1y = static_cast<double>(c[1].y) - y0;
    double e2x = static_cast<double>(c[3].x) - x0, e2y = static_cast<double>(c[3].y) - y0;
    // Float noise in a sine must not turn an upright quad into a turned one.
    m.upright = std::abs(e1y) < 1e-3 && std::abs(e2x) < 1e-3;
    if (m.upright) e1y = e2x = 0.0;
    const double det = e1x * e2y - e1y * e2x;
    if (!std::isfinite(det) || std::abs(det) < 1e-9) return m;
    const double W = w, H = h;
    // u = s * W, v = t * H, where pixel p = c0 + s * e1 + t * e2.
    const double aux = e2y / det * W, auy = -e2x / det * W;
    const double avx = -e1y / det * H, avy = e1x / det * H;
    const double u00 = (-x0 * e2y + y0 * e2x) / det * W + 0.5 * (aux + auy);
    const double v00 = (-y0 * e1x + x0 * e1y) / det * H + 0.5 * (avx + avy);
    const double s = static_cast<double>(one);
    if (!fixedStep(aux * s, m.dux) || !fixedStep(auy * s, m.duy) || !fixedStep(avx * s, m.dvx) || !fixedStep(avy * s, m.dvy))
        return m;
    if (!std::isfinite(u00) || !std::isfinite(v00) || std::abs(u00 * s) > maxOrigin || std::abs(v00 * s) > maxOrigin) return m;
    m.u0 = std::llround(u00 * s);
    m.v0 = std::llround(v00 * s);
    // Drawn at the image's own size, a texel is exactly a pixel: no drift across a long row.
    if (m.upright) {
        if (std::abs(std::abs(e1x) - W) < 0.01) m.dux = e1x > 0 ? one : -one;
        if (std::abs(std::abs(e2y) - H) < 0.01) m.dvy = e2y > 0 ? one : -one;
    }
    m.uLimit = static_cast<i64>(w) << frac;
    m.vLimit = static_cast<i64>(h) << frac;
    m.ok = true;
    return m;
}

i64 floorDiv(i64 a, i64 b) { // b > 0
    const i64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
i64 ceilDiv(i64 a, i64 b) { return -floorDiv(-a, b); }

// Narrows [lo, hi) to the x where 0 <= start + x * step < limit.
void narrow(i64 start, i64 step, i64 limit, i64& lo, i64& hi) {
    if (step == 0) {
        if (start < 0 || start >= limit) hi = lo;
        return;
    }
    if (step > 0) {
        lo = std::max(lo, ceilDiv(-start, step));
        hi = std::min(hi, floorDiv(limit - 1 - start, step) + 1);
    } else {
        lo = std::max(lo, ceilDiv(start - (limit - 1), -step));
        hi = std::min(hi, floorDiv(start, -step) + 1);
    }
}

bool clipTo(const Pixels& to, const Rect& clip, Rect& out) {
    if (!to.data || to.w <= 0 || to.h <= 0 || to.w > maxSide || to.h > maxSide) return false;
    const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    const int x1 = std::min(clip.x + std::max(clip.w, 0), to.w), y1 = std::min(clip.y + std::max(clip.h, 0), to.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

// floor((n + k * b) / d) for k = 0, 1, 2, ... (d > 0), stepped by a quotient and a remainder:
// the values dividing each time gives, with no division after the first row.
struct FloorSteps {
    i64 q = 0, r = 0, dq = 0, dr = 0, d = 1;
    FloorSteps() = default;
    FloorSteps(i64 n, i64 b, i64 divisor)
        : q(floorDiv(n, divisor)), r(n - q * divisor), dq(floorDiv(b, divisor)), dr(b - dq * divisor), d(divisor) {}
    void next() {
        q += dq;
        r += dr; // both in [0, d): the sum is below 2d
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

// One texel coordinate along consecutive rows: a row starts at `start` (which grows by rowStep
// a row) and steps by `step` a pixel; narrows a row to the x where 0 <= start + x * step < limit,
// exactly as narrow() would.
struct AxisSteps {
    i64 start, rowStep, step, limit;
    FloorSteps below, above; // floor(start / |step|), floor((limit - 1 - start) / |step|)
    AxisSteps(i64 start0, i64 rowStep0, i64 step0, i64 limit0) : start(start0), rowStep(rowStep0), step(step0), limit(limit0) {
        if (step == 0) return;
        const i64 d = step > 0 ? step : -step;
        below = FloorSteps(start, rowStep, d);
        above = FloorSteps(limit - 1 - start, -rowStep, d);
    }
    void narrow(i64& lo, i64& hi) const {
        if (step == 0) {
            if (start < 0 || start >= limit) hi = lo;
        } else if (step > 0) {
            lo = std::max(lo, -below.q);
            hi = std::min(hi, above.q + 1);
        } else {
            lo = std::max(lo, -above.q);
            hi = std::min(hi, below.q + 1);
        }
    }
    void next() {
        start += rowStep;
        if (step == 0) return;
        below.next();
        above.next();
    }
};

// Each row's pixels inside both the clip and the image, [lo, hi), and the texel the row starts
// from, row after row from `first` on.
struct RowSpan {
    i64 lo, hi, ur, vr;
};
class RowSpans {
  public:
    RowSpans(const Mapping& m, const Rect& c, int first)
        : lo_(c.x), hi_(c.x + c.w), u_(m.u0 + first * m.duy, m.duy, m.dux, m.uLimit), v_(m.v0 + first * m.dvy, m.dvy, m.dvx, m.vLimit) {}
    // This row's span; the next call gives the next row's.
    RowSpan next() {
        RowSpan s{lo_, hi_, u_.start, v_.start};
        u_.narrow(s.lo, s.hi);
        v_.narrow(s.lo, s.hi);
        u_.next();
        v_.next();
        return s;
    }

  private:
    i64 lo_, hi_;
    AxisSteps u_, v_;
};

// Rows the quad can touch inside the clip (a speed-up only: each row's span decides).
void rowsOf(const glm::vec2 c[4], const Rect& clip, int& first, int& end) {
    float minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 3; ++i) {
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    const float c2y = c[1].y + c[3].y - c[0].y; // the closing corner, as the mapping sees it
    minY = std::min({minY, c2y, c[3].y});
    maxY = std::max({maxY, c2y, c[3].y});
    first = clip.y;
    end = clip.y + clip.h;
    if (!(minY == minY) || !(maxY == maxY)) return;
    first = static_cast<int>(std::clamp(std::floor(minY) - 1.0f, static_cast<float>(first), static_cast<float>(end)));
    end = static_cast<int>(std::clamp(std::ceil(maxY) + 1.0f, static_cast<float>(first), static_cast<float>(end)));
}

// ---- per-row operations: plain loops over words, written for the vectoriser ----------------
// Where the processor has wider vectors the loader picks a copy of each compiled for them.
#if defined(__x86_64__) && defined(__GLIBC__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__) // an instrumented resolver would run before its sanitizer starts
#define SNAPFIT_ROW_LOOP __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#define SNAPFIT_GATHERS 1
#else
#define SNAPFIT_ROW_LOOP
#endif

// The pixel rules are written once, for V a word or a vector of words (the same sums in every
// lane, so the same pixels): the turned rows built for wider processors keep a block's pixels
// in registers. (Vectors are only ever inlined into loops built for those processors: no vector
// crosses a call. The compiler's warning of a vector passed without those processors' registers
// comes at the file's end, so it is off from here on.)
#if SNAPFIT_GATHERS
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// out = div255(x) in both 16-bit lanes.
template <class V>
[[gnu::always_inline]] inline V div255Lanes(V x) {
    const V t = x + 0x00800080u;
    return ((t + ((t >> 8) & lanes)) >> 8) & lanes;
}

template <class V>
[[gnu::always_inline]] inline V blendPixel(V dp, V sp) {
    const V a = sp >> 24, ia = 255u - a;
    // The source's alpha lane counts as 255: out alpha = a + dst alpha * (1 - a).
    const V rb = (sp & lanes) * a + (dp & lanes) * ia;
    const V ag = (((sp >> 8) & 0xFFu) | 0x00FF0000u) * a + ((dp >> 8) & lanes) * ia;
    return div255Lanes(rb) | (div255Lanes(ag) << 8);
}

// n words, 0 < n < 16, as two fixed-size copies that may overlap (a call to copy a few words
// costs more than the pixels).
[[gnu::always_inline]] inline void copyFew(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    auto two = [&](auto size) {
        std::memcpy(d, s, size * 4);
        std::memcpy(d + n - size, s + n - size, size * 4);
    };
    if (n >= 8) two(std::integral_constant<int, 8>{});
    else if (n >= 4) two(std::integral_constant<int, 4>{});
    else if (n >= 2) two(std::integral_constant<int, 2>{});
    else *d = *s;
}

// Rows here are often short (a stretch of short runs, a turned row): whole blocks of sixteen
// words, then the few left over as one more block on copies, rather than the compiler's
// word-by-word tail. `f(dst, src)` gives a word of the row.
constexpr int block = 16;
template <class F>
[[gnu::always_inline]] inline void inBlocks(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, F f) {
    if (n >= 4 * block) {
        // Long enough that the tail hardly counts (and blocks measured slower).
        for (int i = 0; i < n; ++i) d[i] = f(d[i], s[i]);
        return;
    }
    const int whole = n & ~(block - 1);
    for (int i = 0; i < whole; ++i) d[i] = f(d[i], s[i]);
    const int rest = n - whole;
    if (rest == 0) return;
    std::uint32_t dt[block] = {}, st[block] = {};
    copyFew(dt, d + whole, rest);
    copyFew(st, s + whole, rest);
    for (int j = 0; j < block; ++j) dt[j] = f(dt[j], st[j]);
    copyFew(d + whole, dt, rest);
}

SNAPFIT_ROW_LOOP void blendRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    inBlocks(d, s, n, [](std::uint32_t dp, std::uint32_t sp) { return blendPixel(dp, sp); });
}

SNAPFIT_ROW_LOOP void blendConstRow(std::uint32_t* __restrict d, int n, std::uint32_t argb) {
    const std::uint32_t a = argb >> 24, ia = 255 - a;
    const std::uint32_t rb = (argb & lanes) * a, ag = (((argb >> 8) & 0xFFu) | 0x00FF0000u) * a;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t dp = d[i];
        d[i] = div255Lanes(rb + (dp & lanes) * ia) | (div255Lanes(ag + ((dp >> 8) & lanes) * ia) << 8);
    }
}

// Each channel times its tint, rounded: div255(channel * tint). A lane pair is multiplied by one
// lane's tint, then the other lane's product mended by its channel times the difference (the
// sums wrap, but each lane's product fits in its 16 bits).
template <class V>
[[gnu::always_inline]] inline V tintPixel(V p, Tint t) {
    const std::uint32_t tr = t.r, tg = t.g, tb = t.b, ta = t.a;
    const V rb = (p & lanes) * tb + ((((p >> 16) & 0xFFu) * (tr - tb)) << 16);
    const V ag = ((p >> 8) & lanes) * tg + (((p >> 24) * (ta - tg)) << 16);
    return div255Lanes(rb) | (div255Lanes(ag) << 8);
}

// The tint of a picture only fading (its colour channels times 255 are themselves): the alpha
// alone, a third of the work.
inline bool fadeOnly(Tint t) { return (t.r & t.g & t.b) == 255; }
template <class V>
[[gnu::always_inline]] inline V fadePixel(V p, Tint t) {
    return (p & 0x00FFFFFFu) | (div255((p >> 24) * std::uint32_t{t.a}) << 24);
}

SNAPFIT_ROW_LOOP void tintRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, Tint t) {
    if (fadeOnly(t)) inBlocks(d, s, n, [t](std::uint32_t, std::uint32_t sp) { return fadePixel(sp, t); });
    else inBlocks(d, s, n, [t](std::uint32_t, std::uint32_t sp) { return tintPixel(sp, t); });
}

// A stretch of short runs decoded, blended (and tinted) in one plain loop: such stretches are
// mostly a handful of words, where blocks and a second pass cost more than they save.
SNAPFIT_ROW_LOOP void blendStretch(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = blendPixel(d[i], s[i]);
}
SNAPFIT_ROW_LOOP void tintBlendStretch(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n, Tint t) {
    if (fadeOnly(t))
        for (int i = 0; i < n; ++i) d[i] = blendPixel(d[i], fadePixel(s[i], t));
    else
        for (int i = 0; i < n; ++i) d[i] = blendPixel(d[i], tintPixel(s[i], t));
}

// A row of a source read in place onto `d`: copied or blended, tinted on the way (into a row of
// its own first: two plain passes run faster here than one doing both).
void putRow(std::uint32_t* d, const std::uint32_t* s, int n, Tint t, Mode mode) {
    if (t.white()) {
        if (mode == Mode::Copy) std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        else blendRow(d, s, n);
    } else if (mode == Mode::Copy) {
        tintRow(d, s, n, t);
    } else {
        static thread_local std::vector<std::uint32_t> tinted;
        if (tinted.size() < static_cast<std::size_t>(n)) tinted.resize(static_cast<std::size_t>(n));
        tintRow(tinted.data(), s, n, t);
        blendRow(d, tinted.data(), n);
    }
}

// Where a turned row's texels are: an image `pitch` words a row.
struct Texels {
    const std::uint32_t* base;
    int pitch;
};

enum class TintKind { White, Fade, Full };
template <TintKind Tinted, bool Blend, class V>
[[gnu::always_inline]] inline V turnedPixel(V dp, V p, Tint t) {
    if constexpr (Tinted == TintKind::Fade) p = fadePixel(p, t);
    if constexpr (Tinted == TintKind::Full) p = tintPixel(p, t);
    if constexpr (Blend) return blendPixel(dp, p);
    else return p;
}

// a + (b - a) * f / 256 per channel, f in [0, 255].
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & lanes) * g + (b & lanes) * f) >> 8) & lanes;
    const std::uint32_t ag = (((a >> 8) & lanes) * g + ((b >> 8) & lanes) * f) & ~lanes;
    return rb | ag;
}

// Sixteen texels by their word offsets, one by one (the plain build; wider builds use the
// processor's own gathers, below).
struct GatherWords {
    [[gnu::always_inline]] static inline void load(std::uint32_t* __restrict out, const std::uint32_t* __restrict base, const int* idx) {
        for (int j = 0; j < 16; ++j) out[j] = base[idx[j]];
    }
};

// A turned row straight from its texels: texel i is the nearest to (u + i * du, v + i * dv)
// (16.16), gathered, tinted and put in one pass. The sums are kept in 32 bits and may wrap on
// the way: every texel a span reads is inside the image, whose 16.16 coordinates and word
// offsets fit in 31 bits (see fitsTurned), so the wrapped sums land on exactly the texels the
// 64-bit ones do. Rows are short (a few dozen pixels): blocks of sixteen, the last one on a
// copy of what is left, rather than the compiler's pixel-by-pixel tail.
template <class Gather, TintKind Tinted, bool Blend>
inline void turnedRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict base, int pitch, std::uint32_t u, std::uint32_t du,
                      std::uint32_t v, std::uint32_t dv, int n, Tint t) {
    for (int i = 0; i < n; i += block, u += block * du, v += block * dv) {
        const int count = std::min(block, n - i);
        int idx[block];
        for (int j = 0; j < block; ++j) {
            // Past the row's end a lane reads the row's last texel again, inside the image.
            const auto k = static_cast<std::uint32_t>(std::min(j, count - 1));
            idx[j] = static_cast<int>((v + k * dv) >> frac) * pitch + static_cast<int>((u + k * du) >> frac);
        }
        std::uint32_t texels[block];
        Gather::load(texels, base, idx);
        std::uint32_t* at = d + i;
        if (count == block) {
            for (int j = 0; j < block; ++j) at[j] = turnedPixel<Tinted, Blend>(at[j], texels[j], t);
        } else {
            std::uint32_t tail[block] = {};
            copyFew(tail, at, count);
            for (int j = 0; j < block; ++j) tail[j] = turnedPixel<Tinted, Blend>(tail[j], texels[j], t);
            copyFew(at, tail, count);
        }
    }
}

#if SNAPFIT_GATHERS
// Turned rows for wider processors: a block's indices, texels and pixels stay in registers, and
// the last, short block is read and written under a mask rather than through copies on the
// stack.

struct Turned512 {
    using V = std::uint32_t __attribute__((vector_size(64)));
    template <TintKind Tinted, bool Blend>
    [[gnu::target("arch=x86-64-v4"), gnu::always_inline]] static inline void row(std::uint32_t* __restrict d, const std::uint32_t* __restrict base,
                                                                              int pitch, std::uint32_t u, std::uint32_t du, std::uint32_t v,
                                                                              std::uint32_t dv, int n, Tint t) {
        const V lane{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        V us = u + lane * du, vs = v + lane * dv;
        const std::uint32_t uStep = block * du, vStep = block * dv, rowWords = static_cast<std::uint32_t>(pitch);
        for (int i = 0; i < n; i += block, us += uStep, vs += vStep) {
            // Lanes past the row's end are neither read nor written.
            const int count = n - i;
            const __mmask16 in = count >= block ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << count) - 1);
            const V idx = (vs >> frac) * rowWords + (us >> frac);
            const V texels = reinterpret_cast<V>(_mm512_mask_i32gather_epi32(_mm512_setzero_si512(), in, reinterpret_cast<__m512i>(idx), base, 4));
            std::uint32_t* at = d + i;
            V dst{};
            if constexpr (Blend) dst = reinterpret_cast<V>(_mm512_maskz_loadu_epi32(in, at));
            _mm512_mask_storeu_epi32(at, in, reinterpret_cast<__m512i>(turnedPixel<Tinted, Blend>(dst, texels, t)));
        }
    }
};
// With 256-bit vectors, blocks of eight the same way.
struct Turned256 {
    using V = std::uint32_t __attribute__((vector_size(32)));
    template <TintKind Tinted, bool Blend>
    [[gnu::target("avx2"), gnu::always_inline]] static inline void row(std::uint32_t* __restrict d, const std::uint32_t* __restrict base, int pitch,
                                                                    std::uint32_t u, std::uint32_t du, std::uint32_t v, std::uint32_t dv, int n,
                                                                    Tint t) {
        constexpr int eight = 8;
        const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const V laneWords = reinterpret_cast<V>(lane);
        V us = u + laneWords * du, vs = v + laneWords * dv;
        const std::uint32_t uStep = eight * du, vStep = eight * dv, rowWords = static_cast<std::uint32_t>(pitch);
        const auto* from = reinterpret_cast<const int*>(base);
        for (int i = 0; i < n; i += eight, us += uStep, vs += vStep) {
            // Lanes past the row's end are neither read nor written.
            const __m256i in = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
            const V idx = (vs >> frac) * rowWords + (us >> frac);
            const V texels = reinterpret_cast<V>(_mm256_mask_i32gather_epi32(_mm256_setzero_si256(), from, reinterpret_cast<__m256i>(idx), in, 4));
            auto* at = reinterpret_cast<int*>(d + i);
            V dst{};
            if constexpr (Blend) dst = reinterpret_cast<V>(_mm256_maskload_epi32(at, in));
            _mm256_maskstore_epi32(at, in, reinterpret_cast<__m256i>(turnedPixel<Tinted, Blend>(dst, texels, t)));
        }
    }
};
#endif
// The plain build: blocks of sixteen through the compiler's loops.
template <class Gather>
struct TurnedInBlocks {
    template <TintKind Tinted, bool Blend>
    [[gnu::always_inline]] static inline void row(std::uint32_t* __restrict d, const std::uint32_t* __restrict base, int pitch, std::uint32_t u,
                                                  std::uint32_t du, std::uint32_t v, std::uint32_t dv, int n, Tint t) {
        turnedRow<Gather, Tinted, Blend>(d, base, pitch, u, du, v, dv, n, t);
    }
};

// Each pixel of a stretched row mixes two neighbouring texels of a row: f[i] / 256 of the way
// from texel idx[i] to the next (f up to 256, so an edge texel needs no second index).
SNAPFIT_ROW_LOOP void lerpColumns(std::uint32_t* __restrict d, const std::uint32_t* __restrict row, const int* __restrict idx,
                                  const std::uint32_t* __restrict f, int n) {
    for (int i = 0; i < n; ++i) d[i] = lerp(row[idx[i]], row[idx[i] + 1], f[i]);
}

// How a build mixes a stretched row's columns and puts them. Read one by one (the compiler's
// gathers, or the processor's, which measured slower still), the texels are mixed into a row
// of their own and the row put: two plain passes measured faster than one doing both.
struct MixInTwoPasses {
    template <TintKind Tinted, bool Blend>
    static void row(std::uint32_t* __restrict d, const std::uint32_t* __restrict from, int, const int* __restrict idx, const std::uint32_t* __restrict f,
                    int n, Tint t) {
        static thread_local std::vector<std::uint32_t> mixed;
        if (mixed.size() < static_cast<std::size_t>(n)) mixed.resize(static_cast<std::size_t>(n));
        lerpColumns(mixed.data(), from, idx, f, n);
        putRow(d, mixed.data(), n, t, Blend ? Mode::Blend : Mode::Copy);
    }
};
#if SNAPFIT_GATHERS
// With 512-bit vectors, sixteen pixels' pairs of texels (row[idx[j]] and row[idx[j] + 1]) lie
// within 32 texels unless a picture is drawn at under about half its size: two loads and two
// permutes fetch them, and the pixels are mixed, tinted and put in the same pass. Only the
// `readable` texels from row[0] are read.
struct MixPermuted {
    [[gnu::target("arch=x86-64-v4"), gnu::always_inline]] static inline void pairs(std::uint32_t* __restrict a, std::uint32_t* __restrict b,
                                                                                const std::uint32_t* __restrict row, const int* idx, int readable) {
        const int base = std::min(idx[0], idx[15]); // the ends: idx only rises, or (mirrored) only falls
        if (std::max(idx[0], idx[15]) + 1 - base >= 32) {
            for (int j = 0; j < 16; ++j) {
                a[j] = row[idx[j]];
                b[j] = row[idx[j] + 1];
            }
            return;
        }
        const int left = readable - base; // at least the pairs' span
        const __m512i from = _mm512_set1_epi32(base);
        const __m512i i0 = _mm512_sub_epi32(_mm512_loadu_si512(idx), from), i1 = _mm512_add_epi32(i0, _mm512_set1_epi32(1));
        const __m512i lo = _mm512_maskz_loadu_epi32(left >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << left) - 1), row + base);
        const __m512i hi = left <= 16 ? _mm512_setzero_si512()
                                      : _mm512_maskz_loadu_epi32(left >= 32 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << (left - 16)) - 1),
                                                                 row + base + 16);
        _mm512_storeu_si512(a, _mm512_permutex2var_epi32(lo, i0, hi));
        _mm512_storeu_si512(b, _mm512_permutex2var_epi32(lo, i1, hi));
    }
    template <TintKind Tinted, bool Blend>
    [[gnu::target("arch=x86-64-v4"), gnu::always_inline]] static inline void row(std::uint32_t* __restrict d, const std::uint32_t* __restrict from,
                                                                              int readable, const int* __restrict idx,
                                                                              const std::uint32_t* __restrict f, int n, Tint t) {
        std::uint32_t a[block], b[block];
        const int whole = n & ~(block - 1);
        for (int i = 0; i < whole; i += block) {
            pairs(a, b, from, idx + i, readable);
            std::uint32_t* at = d + i;
            for (int j = 0; j < block; ++j) at[j] = turnedPixel<Tinted, Blend>(at[j], lerp(a[j], b[j], f[i + j]), t);
        }
        const int count = n - whole;
        if (count == 0) return;
        // The few left over as one more block, on copies: past the end, the last pixel again.
        int first[block];
        std::uint32_t weight[block], tail[block] = {};
        for (int j = 0; j < block; ++j) {
            const int k = whole + std::min(j, count - 1);
            first[j] = idx[k];
            weight[j] = f[k];
        }
        pairs(a, b, from, first, readable);
        copyFew(tail, d + whole, count);
        for (int j = 0; j < block; ++j) tail[j] = turnedPixel<Tinted, Blend>(tail[j], lerp(a[j], b[j], weight[j]), t);
        copyFew(d + whole, tail, count);
    }
};
#endif

using TurnedRowFn = void (*)(std::uint32_t*, const std::uint32_t*, int, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, int, Tint);
using MixedRowFn = void (*)(std::uint32_t*, const std::uint32_t*, int, const int*, const std::uint32_t*, int, Tint);
// One build of the rows that gather texels: a loop for each tint and mode.
template <class Fn>
struct ByTint {
    Fn copy, blend, fadeCopy, fadeBlend, tintCopy, tintBlend;
    Fn pick(Tint t, Mode mode) const {
        const bool c = mode == Mode::Copy;
        return t.white() ? (c ? copy : blend) : fadeOnly(t) ? (c ? fadeCopy : fadeBlend) : (c ? tintCopy : tintBlend);
    }
};
struct GatheredRows {
    ByTint<TurnedRowFn> turned;
    ByTint<MixedRowFn> mixed;
};
#define SNAPFIT_GATHERED_ROW(name, target, turner, mixer, tinted, blend)                                                                 \
    /* flatten: the loads, built for the target, are inlined through the template */                                              \
    target [[gnu::flatten]] void turned##name(std::uint32_t* __restrict d, const std::uint32_t* __restrict base, int pitch, std::uint32_t u, \
                                              std::uint32_t du, std::uint32_t v, std::uint32_t dv, int n, Tint t) {                      \
        turner::template row<tinted, blend>(d, base, pitch, u, du, v, dv, n, t);                                                            \
    }                                                                                                                                    \
    target [[gnu::flatten]] void mixed##name(std::uint32_t* __restrict d, const std::uint32_t* __restrict row, int readable,              \
                                             const int* __restrict idx, const std::uint32_t* __restrict f, int n, Tint t) {              \
        mixer::template row<tinted, blend>(d, row, readable, idx, f, n, t);                                                              \
    }
#define SNAPFIT_GATHERED_ROWS(suffix, target, turner, mixer)                                                                             \
    SNAPFIT_GATHERED_ROW(Copy##suffix, target, turner, mixer, TintKind::White, false)                                                    \
    SNAPFIT_GATHERED_ROW(Blend##suffix, target, turner, mixer, TintKind::White, true)                                                    \
    SNAPFIT_GATHERED_ROW(FadeCopy##suffix, target, turner, mixer, TintKind::Fade, false)                                                 \
    SNAPFIT_GATHERED_ROW(FadeBlend##suffix, target, turner, mixer, TintKind::Fade, true)                                                 \
    SNAPFIT_GATHERED_ROW(TintCopy##suffix, target, turner, mixer, TintKind::Full, false)                                                 \
    SNAPFIT_GATHERED_ROW(TintBlend##suffix, target, turner, mixer, TintKind::Full, true)                                                 \
    constexpr GatheredRows gatheredRows##suffix{                                                                                         \
        {turnedCopy##suffix, turnedBlend##suffix, turnedFadeCopy##suffix, turnedFadeBlend##suffix, turnedTintCopy##suffix,               \
         turnedTintBlend##suffix},                                                                                                       \
        {mixedCopy##suffix, mixedBlend##suffix, mixedFadeCopy##suffix, mixedFadeBlend##suffix, mixedTintCopy##suffix, mixedTintBlend##suffix}};
SNAPFIT_GATHERED_ROWS(Plain, , TurnedInBlocks<GatherWords>, MixInTwoPasses)
#if SNAPFIT_GATHERS
SNAPFIT_GATHERED_ROWS(Avx2, [[gnu::target("avx2")]], Turned256, MixInTwoPasses)
SNAPFIT_GATHERED_ROWS(Avx512, [[gnu::target("arch=x86-64-v4")]], Turned512, MixPermuted)
#endif
#undef SNAPFIT_GATHERED_ROWS
#undef SNAPFIT_GATHERED_ROW

// The widest of them this processor runs, chosen at the first row that gathers (unless a test
// chose).
const GatheredRows* widestGatheredRows() {
#if SNAPFIT_GATHERS
    if (__builtin_cpu_supports("x86-64-v4")) return &gatheredRowsAvx512;
    if (__builtin_cpu_supports("avx2")) return &gatheredRowsAvx2;
#endif
    return &gatheredRowsPlain;
}
std::atomic<const GatheredRows*> chosenGatheredRows{nullptr};
const GatheredRows& gatheredRows() {
    const GatheredRows* rows = chosenGatheredRows.load(std::memory_order_relaxed);
    if (!rows) {
        rows = widestGatheredRows();
        chosenGatheredRows.store(rows, std::memory_order_relaxed);
    }
    return *rows;
}

// Whether a turned row's sums fit turnedRow's 32 bits for an image of this size.
bool fitsTurned(int w, int h, int pitch) {
    constexpr i64 most = 0x7FFFFFFF;
    return (i64{w} << frac) <= most && (i64{h} << frac) <= most && i64{h - 1} * pitch + w - 1 <= most;
}

// A turned row put by the loop chosen for the picture's tint and mode (once a draw: its rows are
// short and many).
inline void putTurned(TurnedRowFn turn, std::uint32_t* d, Texels from, i64 u, i64 du, i64 v, i64 dv, int n, Tint t) {
    const auto nu = static_cast<std::uint32_t>(u), ndu = static_cast<std::uint32_t>(du);
    const auto nv = static_cast<std::uint32_t>(v), ndv = static_cast<std::uint32_t>(dv);
    turn(d, from.base, from.pitch, nu, ndu, nv, ndv, n, t);
}

// Two image rows mixed, texel by texel: f / 256 of the way from `a` to `b`.
SNAPFIT_ROW_LOOP void lerpRows(std::uint32_t* __restrict d, const std::uint32_t* __restrict a, const std::uint32_t* __restrict b, int n,
                               std::uint32_t f) {
    for (int i = 0; i < n; ++i) d[i] = lerp(a[i], b[i], f);
}

// n words of one colour. Runs are mostly short (a few to a few dozen pixels), where a plain
// loop's vector setup and scalar tail cost more than the stores: whole vectors here, the last
// one overlapping the run's end.
inline void fillWords(std::uint32_t* d, int n, std::uint32_t p) {
#if defined(__GNUC__)
    typedef std::uint32_t Words8 __attribute__((vector_size(32)));
    if (n >= 8) {
        const Words8 v = {p, p, p, p, p, p, p, p};
        for (int i = 0; i + 8 < n; i += 8) std::memcpy(d + i, &v, sizeof v);
        std::memcpy(d + n - 8, &v, sizeof v);
        return;
    }
#endif
    for (int i = 0; i < n; ++i) d[i] = p;
}

// A row's worth of source pixels, for the steps that cannot read the image in place.
std::uint32_t* scratch(std::vector<std::uint32_t>& buffer, int n) {
    if (buffer.size() < static_cast<std::size_t>(n)) buffer.resize(static_cast<std::size_t>(n));
    return buffer.data();
}

struct Column {
    int i0, i1;
    std::uint32_t f;
};

// Where the sample point of coordinate c (16.16, pixel centre) falls between two texels.
Column between(i64 c, int size) {
    const i64 s = c - one / 2;
    const i64 i = s >> frac; // floor
    Column col{static_cast<int>(std::clamp<i64>(i, 0, size - 1)), static_cast<int>(std::clamp<i64>(i + 1, 0, size - 1)),
               static_cast<std::uint32_t>((s >> (frac - 8)) & 0xFF)};
    return col;
}

} // namespace

void fillRect(const Pixels& to, const Rect& rect, std::uint32_t argb) {
    Rect r;
    if (!clipTo(to, rect, r)) return;
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(to.row(y) + r.x, r.w, argb);
}

void fillQuad(const Pixels& to, const Rect& clip, const glm::vec2 corners[4], Tint color, Mode mode) {
    Rect c;
    if (!clipTo(to, clip, c)) return;
    if (mode == Mode::Blend && color.a == 0) return;
    // Coverage only: any image size would do; a large one keeps the edges precise.
    const Mapping m = mapFor(corners, 1 << 12, 1 << 12);
    if (!m.ok) return;
    const std::uint32_t argb = (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    int first = 0, end = 0;
    rowsOf(corners, c, first, end);
    RowSpans spans(m, c, first);
    for (int y = first; y < end; ++y) {
        const auto [lo, hi, ur, vr] = spans.next();
        if (hi <= lo) continue;
        std::uint32_t* d = to.row(y) + lo;
        const int n = static_cast<int>(hi - lo);
        if (mode == Mode::Copy || color.a == 255) std::fill_n(d, n, argb);
        else blendConstRow(d, n, argb);
    }
}

bool Runs::opaque() const {
    return std::all_of(colors.begin(), colors.end(), [](std::uint32_t p) { return (p >> 24) == 255; });
}

bool Runs::valid() const {
    if (w <= 0 || h <= 0 || w > maxRunWidth || rowStart.size() != static_cast<std::size_t>(h) + 1 || colors.size() != ends.size() ||
        rowStart[0] != 0 || rowStart.back() != colors.size())
        return false;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t b = rowStart[static_cast<std::size_t>(y)], e = rowStart[static_cast<std::size_t>(y) + 1];
        if (e <= b || e > colors.size()) return false;
        int at = 0;
        for (std::uint32_t k = b; k < e; ++k) {
            if (ends[k] <= at) return false;
            at = ends[k];
        }
        if (at != w) return false;
    }
    return true;
}

std::optional<Runs> encodeRuns(const Pixels& image) {
    if (!image.data || image.w <= 0 || image.h <= 0 || image.w > maxRunWidth) return std::nullopt;
    const std::size_t limit = static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4 / 3;
    const std::size_t index = (static_cast<std::size_t>(image.h) + 1) * sizeof(std::uint32_t);
    constexpr std::size_t perRun = sizeof(std::uint32_t) + sizeof(std::uint16_t);
    std::size_t count = 0;
    for (int y = 0; y < image.h; ++y) {
        const std::uint32_t* row = image.row(y);
        std::size_t changes = 1;
        for (int x = 1; x < image.w; ++x) changes += row[x] != row[x - 1];
        count += changes;
        if (index + count * perRun > limit) return std::nullopt; // given up as soon as it is clear
    }
    Runs r;
    r.w = image.w;
    r.h = image.h;
    r.colors.reserve(count);
    r.ends.reserve(count);
    r.rowStart.reserve(static_cast<std::size_t>(image.h) + 1);
    for (int y = 0; y < image.h; ++y) {
        r.rowStart.push_back(static_cast<std::uint32_t>(r.colors.size()));
        const std::uint32_t* row = image.row(y);
        for (int x = 1; x < image.w; ++x) {
            if (row[x] == row[x - 1]) continue;
            r.colors.push_back(row[x - 1]);
            r.ends.push_back(static_cast<std::uint16_t>(x));
        }
        r.colors.push_back(row[image.w - 1]);
        r.ends.push_back(static_cast<std::uint16_t>(image.w));
    }
    r.rowStart.push_back(static_cast<std::uint32_t>(r.colors.size()));
    return r;
}

namespace {
// The run of row y holding column x.
std::uint32_t runAt(const Runs& r, int y, int x) {
    const std::uint16_t* ends = r.ends.data();
    const std::uint32_t b = r.rowStart[static_cast<std::size_t>(y)], e = r.rowStart[static_cast<std::size_t>(y) + 1];
    return static_cast<std::uint32_t>(std::upper_bound(ends + b, ends + e, x) - ends);
}
} // namespace

SNAPFIT_ROW_LOOP void decodeRow(const Runs& r, int y, int x, int n, std::uint32_t* out) {
    const int stop = x + n;
    for (std::uint32_t k = runAt(r, y, x); x < stop; ++k) {
        const int end = std::min<int>(r.ends[k], stop);
        fillWords(out, end - x, r.colors[k]);
        out += end - x;
        x = end;
    }
}

void decode(const Runs& r, const Pixels& to) {
    if (to.w != r.w || to.h != r.h || !to.data) return;
    for (int y = 0; y < r.h; ++y) decodeRow(r, y, 0, r.w, to.row(y));
}

namespace {
// Where drawImage reads texels from: pixels in memory, read in place.
struct PixelSource {
    const Pixels& image;
    int w() const { return image.w; }
    int h() const { return image.h; }
    int pitch() const { return image.pitch; }
    bool usable() const { return image.data != nullptr; }
    // Columns [x, x + n) of row y; the linear path asks for one band of columns a draw.
    const std::uint32_t* band(int y, int x, int) { return image.row(y) + x; }
};

// Or runs, decoded only where a path needs whole texels.
struct RunSource {
    const Runs& image;
    // The last two rows of the band decoded: consecutive output rows mostly mix the same ones.
    struct Slot {
        int y = -1;
        std::vector<std::uint32_t>* words;
    };
    Slot slots[2];
    int last = 0;
    // A turned picture's rows, each decoded whole the first time a pixel row crosses it in
    // this draw (marked with the draw's number), so its pixels are read as an image's are.
    struct Whole {
        std::unique_ptr<std::uint32_t[]> words;
        std::size_t size = 0;
        std::vector<std::uint64_t> decodedIn; // per row: the draw that decoded it
        std::uint64_t draw = 0;
    };
    Whole* whole = nullptr;
    int columnFrom = 0, columnTo = 0; // of the rows, the columns this draw can read
    // Beyond this a turned picture's rows are let go after its draw (a big one is rare).
    static constexpr std::size_t keptWholeWords = std::size_t{1} << 19;

    explicit RunSource(const Runs& r) : image(r) {
        static thread_local std::vector<std::uint32_t> a, b;
        slots[0].words = &a;
        slots[1].words = &b;
    }
    ~RunSource() {
        if (whole && whole->size > keptWholeWords) {
            whole->words.reset();
            whole->size = 0;
        }
    }
    RunSource(const RunSource&) = delete;
    RunSource& operator=(const RunSource&) = delete;
    // The columns a draw reads: those under the clipped rows' corners (U is affine in x and y).
    void columns(const Mapping& m, i64 x0, i64 x1, i64 y0, i64 y1) {
        i64 lo = m.uLimit, hi = -1;
        for (const i64 x : {x0, x1})
            for (const i64 y : {y0, y1}) {
                const i64 u = m.u0 + x * m.dux + y * m.duy;
                lo = std::min(lo, u);
                hi = std::max(hi, u);
            }
        columnFrom = static_cast<int>(std::clamp<i64>(lo >> frac, 0, image.w - 1));
        columnTo = static_cast<int>(std::clamp<i64>(hi >> frac, 0, image.w - 1));
    }
    // Readies rows [y0, y1] for at().
    void rows(int y0, int y1) {
        if (!whole) {
            static thread_local Whole w;
            whole = &w;
            const std::size_t n = static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h);
            if (w.size < n) {
                w.words.reset(new std::uint32_t[n]); // filled row by row as needed, never read before
                w.size = n;
            }
            if (w.decodedIn.size() < static_cast<std::size_t>(image.h)) w.decodedIn.resize(static_cast<std::size_t>(image.h), 0);
            ++w.draw;
        }
        for (int y = std::max(y0, 0); y <= std::min(y1, image.h - 1); ++y) {
            std::uint64_t& mark = whole->decodedIn[static_cast<std::size_t>(y)];
            if (mark == whole->draw) continue;
            decodeRow(image, y, columnFrom, columnTo - columnFrom + 1,
                      whole->words.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.w) + static_cast<std::size_t>(columnFrom));
            mark = whole->draw;
        }
    }
    int w() const { return image.w; }
    int h() const { return image.h; }
    bool usable() const { return image.w > 0 && image.h > 0 && image.rowStart.size() == static_cast<std::size_t>(image.h) + 1; }
    const std::uint32_t* band(int y, int x, int n) {
        for (int i = 0; i < 2; ++i)
            if (slots[i].y == y) {
                last = i;
                return slots[i].words->data();
            }
        const int i = 1 - last; // keeps the row just asked for, the other of the pair
        std::uint32_t* out = scratch(*slots[i].words, n);
        decodeRow(image, y, x, n, out);
        slots[i].y = y;
        last = i;
        return out;
    }
    // The rows readied so far, as an image (rows() allocates them).
    Texels texels() const { return Texels{whole->words.get(), image.w}; }
    int pitch() const { return image.w; }
};

// Row y of runs from column x, n pixels, straight onto `d`: a run of one colour is one colour
// tinted, then filled, left alone (clear) or blended as a constant, which is exactly what
// blending it pixel by pixel gives. Blended, the short runs between long ones (a soft edge is
// runs of a pixel or two) are decoded into `spare` (n + 8 words) and blended together, one
// vectorised pass rather than a call a run.
constexpr int longRun = 32;
SNAPFIT_ROW_LOOP void putRuns(std::uint32_t* d, const Runs& r, int y, int x, int n, Tint tint, Mode mode, std::uint32_t* spare) {
    const bool white = tint.white();
    const int stop = x + n;
    std::uint32_t k = runAt(r, y, x);
    if (mode == Mode::Copy) {
        for (; x < stop; ++k) {
            const int end = std::min<int>(r.ends[k], stop), len = end - x;
            fillWords(d, len, white ? r.colors[k] : tintPixel(r.colors[k], tint));
            d += len;
            x = end;
        }
        return;
    }
    int pending = 0; // words of short runs in `spare`, to go on the pixels before `d`
    auto flush = [&] {
        if (pending == 0) return;
        if (white) blendStretch(d - pending, spare, pending);
        else tintBlendStretch(d - pending, spare, pending, tint);
        pending = 0;
    };
    for (; x < stop; ++k) {
        const int end = std::min<int>(r.ends[k], stop), len = end - x;
        std::uint32_t p = r.colors[k];
        if (len < longRun) {
            // Eight words at once, whatever the run's length: the next run writes over the rest.
            if (len <= 8) {
#if defined(__GNUC__)
                typedef std::uint32_t Words8 __attribute__((vector_size(32)));
                const Words8 v = {p, p, p, p, p, p, p, p};
                std::memcpy(spare + pending, &v, sizeof v);
#else
                std::fill_n(spare + pending, 8, p);
#endif
            } else {
                fillWords(spare + pending, len, p);
            }
            pending += len;
        } else {
            flush();
            if (!white) p = tintPixel(p, tint);
            if ((p >> 24) == 255) fillWords(d, len, p);
            else if ((p >> 24) != 0) blendConstRow(d, len, p);
        }
        d += len;
        x = end;
    }
    flush();
}

// A stretched row's columns mixed and put. Most stretches between flat runs are a few pixels:
// a plain loop there costs less than a block of sixteen on copies.
template <TintKind Tinted, bool Blend>
[[gnu::always_inline]] inline void mixFewAs(std::uint32_t* __restrict d, const std::uint32_t* __restrict mixed, const int* __restrict idx,
                                            const std::uint32_t* __restrict f, int n, Tint t) {
    for (int i = 0; i < n; ++i) d[i] = turnedPixel<Tinted, Blend>(d[i], lerp(mixed[idx[i]], mixed[idx[i] + 1], f[i]), t);
}
void mixPut(std::uint32_t* d, const std::uint32_t* mixed, int readable, const int* idx, const std::uint32_t* f, int n, Tint t, Mode mode) {
    if (n < block) {
        const bool blend = mode == Mode::Blend;
        if (t.white()) blend ? mixFewAs<TintKind::White, true>(d, mixed, idx, f, n, t) : mixFewAs<TintKind::White, false>(d, mixed, idx, f, n, t);
        else if (fadeOnly(t)) blend ? mixFewAs<TintKind::Fade, true>(d, mixed, idx, f, n, t) : mixFewAs<TintKind::Fade, false>(d, mixed, idx, f, n, t);
        else blend ? mixFewAs<TintKind::Full, true>(d, mixed, idx, f, n, t) : mixFewAs<TintKind::Full, false>(d, mixed, idx, f, n, t);
        return;
    }
    gatheredRows().mixed.pick(t, mode)(d, mixed, readable, idx, f, n, t);
}

// n pixels of one colour, tinted and put: what putting it pixel by pixel gives (a blended
// opaque pixel is itself, a clear one leaves the destination).
void putColour(std::uint32_t* d, int n, std::uint32_t p, Tint t, Mode mode) {
    if (!t.white()) p = fadeOnly(t) ? fadePixel(p, t) : tintPixel(p, t);
    if (mode == Mode::Copy || (p >> 24) == 255) fillWords(d, n, p);
    else if ((p >> 24) != 0) blendConstRow(d, n, p);
}

// What a stretched picture kept as runs needs of its columns, for a draw: each output column's
// first texel and weight (relative to the band of columns read, from j0), and for each band
// column j the first output column whose texel is j or later (idx never falls along a row).
struct StretchColumns {
    const int* idx;
    const std::uint32_t* weight;
    const int* firstOut; // bandWidth + 1 entries
    int j0, bandWidth, n;
};

// Below this many pixels a stretch of one colour is mixed with its neighbours, not put alone.
constexpr int flatStretch = 8;
// A row pair is put from its runs when it has at most one run in this many columns.
constexpr std::uint32_t denseRuns = 8;

// One stretched row straight from the runs of image rows r.i0 and r.i1: where both rows are
// one colour over a stretch of columns the mixed row is one colour there, lerp(a, b, f) (and
// mixing equal texels gives that texel exactly), so every output pixel that reads only texels
// of that stretch is that colour, put as one. The pixels between such stretches are mixed from
// the mixed row, written only where they read it.
void putStretchedRuns(std::uint32_t* d, const Runs& r, Column rows, const StretchColumns& c, std::uint32_t* mixed, Tint t, Mode mode) {
    const std::uint16_t* ends = r.ends.data();
    const std::uint32_t* colors = r.colors.data();
    const bool two = rows.f != 0 && rows.i0 != rows.i1;
    std::uint32_t ka = runAt(r, rows.i0, c.j0), kb = two ? runAt(r, rows.i1, c.j0) : 0;
    const int stop = c.j0 + c.bandWidth;
    int at = 0; // output columns before this are put
    for (int x = c.j0; x < stop;) {
        const int ea = ends[ka], eb = two ? ends[kb] : ea;
        const int e = std::min({ea, eb, stop});
        const std::uint32_t pa = colors[ka];
        const std::uint32_t p = two && colors[kb] != pa ? lerp(pa, colors[kb], rows.f) : pa;
        const int s0 = x - c.j0, s1 = e - c.j0; // the stretch [s0, s1) of the band
        const int o0 = c.firstOut[s0], o1 = s1 - s0 >= 2 ? c.firstOut[s1 - 1] : o0;
        if (o1 - o0 >= flatStretch) {
            mixed[s0] = mixed[s1 - 1] = p; // its neighbours' pixels read its ends
            if (o0 > at) mixPut(d + at, mixed, c.bandWidth, c.idx + at, c.weight + at, o0 - at, t, mode);
            putColour(d + o0, o1 - o0, p, t, mode);
            at = o1;
        } else {
            fillWords(mixed + s0, s1 - s0, p);
        }
        ka += ea == e;
        kb += two && eb == e;
        x = e;
    }
    if (c.n > at) mixPut(d + at, mixed, c.bandWidth, c.idx + at, c.weight + at, c.n - at, t, mode);
}

template <class Source>
void drawFrom(const Pixels& to, const Rect& clip, Source& image, const glm::vec2 corners[4], Tint tint, Mode mode) {
    Rect c;
    if (!clipTo(to, clip, c) || !image.usable()) return;
    if (mode == Mode::Blend && tint.a == 0) return;
    const Mapping m = mapFor(corners, image.w(), image.h());
    if (!m.ok) return;
    static thread_local std::vector<std::uint32_t> columnsBuffer, mixedBuffer;
    static thread_local std::vector<int> columnIndex;
    static thread_local std::vector<std::uint32_t> columnWeight;
    int first = 0, end = 0;
    rowsOf(corners, c, first, end);
    const bool straight = m.upright && m.dux == one && (m.dvy == one || m.dvy == -one);
    const bool linear = m.upright && !(std::abs(m.dux) == one && std::abs(m.dvy) == one);
    if (linear) {
        // Stretched upright: each column's texels and weight depend on x alone, each row's on y.
        // The two image rows a row samples are mixed first (whole words, vectorised), then
        // each pixel mixes its two neighbours in that row.
        i64 lo = c.x, hi = c.x + c.w;
        narrow(m.u0, m.dux, m.uLimit, lo, hi);
        if (hi <= lo) return;
        const int n = static_cast<int>(hi - lo);
        // Each column as the first of the two texels it mixes and a weight up to 256: a column
        // clamped to an edge texel reads it through a weight of 0 (left) or 256 (right), so
        // every column reads idx and idx + 1 and the loop runs over plain arrays.
        // A picture one texel wide has no second texel: its columns all read it twice.
        const bool single = image.w() < 2;
        columnIndex.resize(static_cast<std::size_t>(n));
        columnWeight.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const Column k = between(m.u0 + (lo + i) * m.dux, image.w());
            const bool right = k.i0 == k.i1 && k.i0 > 0;
            columnIndex[static_cast<std::size_t>(i)] = right ? k.i0 - 1 : k.i0;
            columnWeight[static_cast<std::size_t>(i)] = k.i0 == k.i1 ? (right ? 256u : 0u) : k.f;
        }
        const int j0 = std::min(columnIndex.front(), columnIndex.back());
        const int j1 = single ? 0 : std::max(columnIndex.front(), columnIndex.back()) + 1;
        const int bandWidth = j1 - j0 + 1;
        for (int& k : columnIndex) k -= j0;
        std::uint32_t* mixed = scratch(mixedBuffer, bandWidth);
        // Runs are put straight from their rows where those are mostly long runs; rows of many
        // short ones mix faster decoded (the same pixels either way).
        [[maybe_unused]] StretchColumns flatColumns{};
        [[maybe_unused]] std::uint32_t* flatMixed = nullptr;
        if constexpr (std::is_same_v<Source, RunSource>) {
            if (!single && m.dux > 0) {
                static thread_local std::vector<int> firstOut;
                static thread_local std::vector<std::uint32_t> flatBuffer;
                firstOut.resize(static_cast<std::size_t>(bandWidth) + 1);
                for (int j = 0, i = 0; j <= bandWidth; ++j) {
                    while (i < n && columnIndex[static_cast<std::size_t>(i)] < j) ++i;
                    firstOut[static_cast<std::size_t>(j)] = i;
                }
                flatColumns = StretchColumns{columnIndex.data(), columnWeight.data(), firstOut.data(), j0, bandWidth, n};
                flatMixed = scratch(flatBuffer, bandWidth);
            }
        }
        std::uint32_t* src = scratch(columnsBuffer, n);
        Column mixedFor{-1, -1, 0};
        for (int y = first; y < end; ++y) {
            i64 ylo = lo, yhi = hi;
            const i64 vr = m.v0 + y * m.dvy;
            narrow(vr, 0, m.vLimit, ylo, yhi);
            if (yhi <= ylo) continue;
            const Column r = between(vr, image.h());
            if constexpr (std::is_same_v<Source, RunSource>) {
                if (flatMixed) {
                    const std::vector<std::uint32_t>& starts = image.image.rowStart;
                    auto runsIn = [&](int row) { return starts[static_cast<std::size_t>(row) + 1] - starts[static_cast<std::size_t>(row)]; };
                    const std::uint32_t count = runsIn(r.i0) + (r.f != 0 && r.i1 != r.i0 ? runsIn(r.i1) : 0);
                    if (count * denseRuns <= static_cast<std::uint32_t>(bandWidth)) {
                        putStretchedRuns(to.row(y) + lo, image.image, r, flatColumns, flatMixed, tint, mode);
                        continue;
                    }
                }
            }
            const std::uint32_t* row = mixed;
            if (r.f == 0) {
                row = image.band(r.i0, j0, bandWidth);
            } else if (r.i0 != mixedFor.i0 || r.i1 != mixedFor.i1 || r.f != mixedFor.f) {
                const std::uint32_t* a = image.band(r.i0, j0, bandWidth);
                const std::uint32_t* b = image.band(r.i1, j0, bandWidth);
                lerpRows(mixed, a, b, bandWidth, r.f);
                mixedFor = r;
            }
            if (single) {
                std::fill_n(src, n, row[0]);
                putRow(to.row(y) + lo, src, n, tint, mode);
            } else {
                mixPut(to.row(y) + lo, row, bandWidth, columnIndex.data(), columnWeight.data(), n, tint, mode);
            }
        }
        return;
    }
    if constexpr (std::is_same_v<Source, RunSource>)
        if (!straight && first < end) image.columns(m, c.x, c.x + c.w - 1, first, end - 1);
    const bool fitsWhole = fitsTurned(image.w(), image.h(), image.pitch());
    const TurnedRowFn turn = straight ? nullptr : gatheredRows().turned.pick(tint, mode);
    RowSpans spans(m, c, first);
    for (int y = first; y < end; ++y) {
        const auto [lo, hi, ur, vr] = spans.next();
        if (hi <= lo) continue;
        const int n = static_cast<int>(hi - lo);
        std::uint32_t* d = to.row(y) + lo;
        const i64 u0 = ur + lo * m.dux;
        if (straight) {
            // Drawn at its own size: the row's texels are the image's, read in place.
            const int sy = static_cast<int>(vr >> frac), sx = static_cast<int>(u0 >> frac);
            if constexpr (std::is_same_v<Source, RunSource>) putRuns(d, image.image, sy, sx, n, tint, mode, scratch(columnsBuffer, n + 8));
            else putRow(d, image.band(sy, sx, n), n, tint, mode);
            continue;
        }
        i64 u = u0, v = vr + lo * m.dvx;
        Texels texels{};
        bool fits = fitsWhole;
        if constexpr (std::is_same_v<Source, RunSource>) {
            if (m.dvx == 0) {
                // Mirrored: one image row, its columns decoded once and read as a row of texels.
                const int sy = static_cast<int>(v >> frac);
                const int ua = static_cast<int>(u0 >> frac), ub = static_cast<int>((u0 + (n - 1) * m.dux) >> frac);
                const int from = std::min(ua, ub), count = std::max(ua, ub) - from + 1;
                std::uint32_t* row = scratch(mixedBuffer, count);
                decodeRow(image.image, sy, from, count, row);
                texels = Texels{row, count};
                u -= i64{from} << frac;
                v = 0;
                fits = fitsTurned(count, 1, count);
            } else {
                const int va = static_cast<int>(v >> frac), vb = static_cast<int>((v + (n - 1) * m.dvx) >> frac);
                image.rows(std::min(va, vb), std::max(va, vb));
                texels = image.texels();
            }
        } else {
            texels = Texels{image.image.data, image.image.pitch};
        }
        if (fits) {
            putTurned(turn, d, texels, u, m.dux, v, m.dvx, n, tint);
            continue;
        }
        // An image too big for 32-bit sums: the same texels, found in 64 bits.
        std::uint32_t* src = scratch(columnsBuffer, n);
        for (int i = 0; i < n; ++i, u += m.dux, v += m.dvx)
            src[i] = texels.base[static_cast<std::size_t>(v >> frac) * static_cast<std::size_t>(texels.pitch) + static_cast<std::size_t>(u >> frac)];
        putRow(d, src, n, tint, mode);
    }
}
} // namespace

bool useGathers(GatherBuild build) {
    const GatheredRows* rows = nullptr;
    switch (build) {
    case GatherBuild::Widest: rows = widestGatheredRows(); break;
#if SNAPFIT_GATHERS
    case GatherBuild::Avx2:
        if (__builtin_cpu_supports("avx2")) rows = &gatheredRowsAvx2;
        break;
#else
    case GatherBuild::Avx2: break;
#endif
    case GatherBuild::Plain: rows = &gatheredRowsPlain; break;
    }
    if (rows) chosenGatheredRows.store(rows, std::memory_order_relaxed);
    return rows != nullptr;
}

void drawImage(const Pixels& to, const Rect& clip, const Pixels& image, const glm::vec2 corners[4], Tint tint, Mode mode) {
    PixelSource source{image};
    drawFrom(to, clip, source, corners, tint, mode);
}

void drawImage(const Pixels& to, const Rect& clip, const Runs& image, const glm::vec2 corners[4], Tint tint, Mode mode) {
    RunSource source(image);
    drawFrom(to, clip, source, corners, tint, mode);
}

} // namespace eng::sdl::paint
