// The game's translations table: every term the game asks for, in every language, and
// nothing the shipped fonts cannot draw (the text renderer has no fallback font).
#include "engine/l10n/TermsTable.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the bytes as they are on disk, which the offsets read by fontCoverage() depend
// on. A path that cannot be opened yields an empty string, not an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Code points of UTF-8 text; false when the bytes are not valid UTF-8.
bool decodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three. A stray continuation byte, or one from 0xf8 up, gives -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
        // The last byte of a sequence sits at i + extra, so that index must be below the size or
        // the text is cut short.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0)) return false;
        // The shifted mask drops the length bits: 0x1f, 0x0f or 0x07 for one to three extra bytes.
        // E1 BB 87 starts as 0x1, becomes 0x7b, then 0x1ec7, the letter ệ.
        char32_t cp = extra == 0 ? b : b & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 0x2) return false;
            cp = (cp << 6) | (c & 0x3f);
        }
        // Smallest value each length may carry. C0 80 would decode to 0, below 0x80, and is
        // refused as an overlong form; surrogates and values past 0x10ffff are refused too.
        const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The code points a TrueType font maps to a glyph, from its Unicode cmap (format 4 or 12).
std::set<char32_t> fontCoverage(const std::string& path) {
    const std::string f = readAll(path);
    // Reads past the end give 0, so an empty or truncated file leads to zero counts, not to access
    // outside the string.
    auto u8 = [&f](std::size_t at) -> std::uint32_t { return at < f.size() ? static_cast<unsigned char>(f[at]) : 0u; };
    auto u16 = [&](std::size_t at) { return (u8(at) << 8) | u8(at + 1); };
    auto u32 = [&](std::size_t at) { return (u16(at) << 16) | u16(at + 2); };
    std::set<char32_t> covered;
    std::size_t cmap = 0;
    // The table directory follows a 12-byte header in 16-byte records: tag first, table offset at
    // byte 8.
    for (std::uint32_t t = 0, n = u16(4); t < n; ++t)
        if (f.compare(12 + 16 * t, 4, "cmap") == 0) cmap = u32(12 + 16 * t + 8);
    if (!cmap) return covered;
    std::size_t best = 0;
    std::uint32_t bestFormat = 0;
    for (std::uint32_t i = 0, n = u16(cmap + 2); i < n; ++i) {
        const std::size_t rec = cmap + 4 + 8 * i;
        const std::size_t sub = cmap + u32(rec + 4);
        const std::uint32_t format = u16(sub);
        // Platform 3 is Windows. Format 12 reaches beyond U+FFFF, so it wins over format 4
        // whichever comes first in the list.
        if (u16(rec) == 3 && (format == 12 || (format == 4 && bestFormat != 12))) {
            best = sub;
            bestFormat = format;
        }
    }
    if (bestFormat == 12) {
        for (std::uint32_t g = 0, n = u32(best + 12); g < n; ++g) {
            const std::size_t at = best + 16 + 12 * g;
            const std::uint32_t first = u32(at), last = u32(at + 4), glyph = u32(at + 8);
            // A group maps a run of consecutive characters to consecutive glyphs. Glyph 0 is the
            // missing-glyph box and does not count as coverage; the upper cap bounds the loop if a
            // group's end is nonsense.
            for (std::uint32_t c = first; c <= last && c <= 0x10ffff; ++c)
                if (glyph + (c - first) != 0) covered.insert(c);
        }
    } else if (bestFormat == 4) {
        const std::uint32_t segs = u16(best + 6) / 2;
        const std::size_t ends = best + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs,
                          offsets = deltas + 2 * segs;
        for (std::uint32_t s = 0; s < segs; ++s) {
            const std::uint32_t start = u16(starts + 2 * s), end = u16(ends + 2 * s), delta = u16(deltas + 2 * s),
                                ro = u16(offsets + 2 * s);
            for (std::uint32_t c = start; c <= end && c != 0xffff; ++c) {
                std::uint32_t glyph = 0;
                // Without a range offset the glyph is c + delta modulo 65536: 0x20 with delta
                // 0xffe3 gives 3. Otherwise the offset counts from its own position in the file to
                // a glyph array, where a 0 entry stays missing and gets no delta.
                if (ro == 0) glyph = (c + delta) & 0xffff;
                else if (std::uint32_t g = u16(offsets + 2 * s + ro + 2 * (c - start)); g) glyph = (g + delta) & 0xffff;
                if (glyph) covered.insert(c);
            }
        }
    }
    return covered;
}

// In column order: index 0 is the English column that the question-length test reads.
const std::vector<std::string> languages = {"English",  "Tiếng Việt", "Español", "Français",
                                            "Deutsch",  "Português",  "Русский", "Italiano"};

std::vector<std::string> requiredKeys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 31; ++i) keys.push_back("q_lv" + std::to_string(i));
    for (const char* k : {"popup_comingsoon_title", "popup_comingsoon_body", "btn_ok", "btn_close", "popup_rate_title",
                          "popup_rate_body", "btn_rate", "btn_later", "popup_nointernet_title", "popup_nointernet_body",
                          "btn_retry", "popup_more_title", "btn_play", "settings_sound", "settings_music",
                          "settings_vibration", "language_name", "hint_no_video"})
        keys.emplace_back(k);
    return keys;
}

// The table loads once for the suite. A failed load makes the assertion in SetUp() fatal, so the
// test bodies never dereference an empty table.
struct GameTerms : ::testing::Test {
    static inline std::optional<eng::TermsTable> table;
    static inline std::string error;
    static void SetUpTestSuite() { table = eng::TermsTable::loadFile(std::string(SNAPFIT_ASSETS) + "/l10n/terms.csv", error); }
    void SetUp() override { ASSERT_TRUE(table) << error; }
};

TEST_F(GameTerms, EveryTermTheGameUsesIsTranslatedIntoTheEightLanguages) {
    EXPECT_EQ(table->languages, languages);
    for (const std::string& key : requiredKeys()) {
        SCOPED_TRACE(key);
        auto it = table->terms.find(key);
        ASSERT_NE(it, table->terms.end()) << "missing term";
        ASSERT_EQ(it->second.size(), languages.size());
        for (std::size_t lang = 0; lang < languages.size(); ++lang) {
            const std::string& text = it->second[lang];
            // front() and back() need a non-empty string, so an empty translation ends the test
            // here.
            ASSERT_FALSE(text.empty()) << languages[lang];
            EXPECT_NE(text.front(), ' ') << languages[lang] << ": leading space";
            EXPECT_NE(text.back(), ' ') << languages[lang] << ": trailing space";
        }
    }
    // Each language calls itself by the name in the header.
    EXPECT_EQ(table->terms.at("language_name"), languages);
}

TEST_F(GameTerms, EnglishQuestionsFitOnAPhoneLine) {
    for (int i = 1; i <= 31; ++i) {
        const std::string key = "q_lv" + std::to_string(i);
        const std::string* english = table->find(key, 0);
        if (!english) continue; // reported by the coverage test
        // decodeUtf8() appends, so the vector is fresh for each question. The limit of 40 counts
        // characters, not bytes or pixels.
        std::vector<char32_t> cps;
        ASSERT_TRUE(decodeUtf8(*english, cps));
        EXPECT_LE(cps.size(), 40u) << key << ": " << *english;
    }
}

TEST_F(GameTerms, EveryCharacterIsDrawnByTheShippedFonts) {
    const std::string folder = "/usr/share/fonts/truetype/noto/";
    for (const char* font : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"}) {
        SCOPED_TRACE(font);
        const std::set<char32_t> covered = fontCoverage(folder + font);
        // A font that is not installed gives an empty set and stops here with one message, before
        // the per-character checks flood the log.
        ASSERT_GT(covered.size(), 1000u) << "font missing or unreadable (fonts-noto-core)";
        ASSERT_TRUE(covered.count(U'ệ') && covered.count(U'Ж')) << "the cmap reader is broken";
        for (const std::string& key : table->keys)
            for (const std::string& text : table->terms.at(key)) {
                std::vector<char32_t> cps;
                ASSERT_TRUE(decodeUtf8(text, cps)) << key;
                for (char32_t c : cps) {
                    // Precomposed letters only: combining marks stack badly without shaping.
                    EXPECT_FALSE(c >= 0x300 && c <= 0x36f) << key << ": combining mark in " << text;
                    // Control characters, line breaks included, fail even if the font maps them.
                    EXPECT_TRUE(c >= 0x20 && covered.count(c))
                        << key << ": U+" << std::hex << static_cast<std::uint32_t>(c) << " in " << text;
                }
            }
    }
}

} // namespace
