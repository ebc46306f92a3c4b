/*
 * Turns asset names into shared, loaded assets. AssetCache::get builds a key from the current root
 * and the name, asks find for an asset still in use, and otherwise runs the loader of that kind
 * and stores a weak reference to its result. The loaders check the name and locate the file
 * through Assets before they read anything. A damaged sprite or an unusable sound still yields an
 * object, so only a missing or misnamed sprite or font ends in null with a reason. The root folder
 * and the cache table are shared by the whole process, and a new root leads to new keys.
 */
#include "engine/assets/AssetCache.hpp"

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Numbers.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>

namespace eng {
namespace {

// The function-local static is built on first use, so the root is ready even when another file's
// static initialiser asks for it.
std::string& rootDir() {
    static std::string dir = "assets";
    return dir;
}

// The error_code overload answers false instead of throwing when the path cannot be examined. A
// folder is not a regular file, so it counts as missing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// ---- SVG header --------------------------------------------------------------------

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Numbers separated by whitespace and/or commas, as SVG lists them.
bool parseNumbers(std::string_view text, float* out, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count; ++i) {
        while (pos < text.size() && (isSpace(text[pos]) || text[pos] == ',')) ++pos;
        // SVG allows a leading '+', which is stepped over before the number is parsed.
        if (pos < text.size() && text[pos] == '+') ++pos;
        float v = 0;
        const char* end = parseFloat(text.data() + pos, text.data() + text.size(), v);
        // On failure the numbers read so far are already in out, so callers must not use it after
        // false.
        if (!end || !std::isfinite(v)) return false;
        pos = static_cast<std::size_t>(end - text.data());
        out[i] = v;
    }
    while (pos < text.size() && (isSpace(text[pos]) || text[pos] == ',')) ++pos;
    // Anything left over is an error: "0,0 200 100" gives four numbers, while "0 0 200 100 7"
    // leaves the 7 and is refused.
    return pos == text.size();
}

// A length in user units: a plain number or one in px.
bool parseLength(std::string_view text, float& out) {
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // "120px" becomes 120 and "10mm" fails on its leftover letters. The size test leaves a bare
    // "px" whole, and it then fails as a number.
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    return parseNumbers(text, &out, 1);
}

// Moves `pos` past the first occurrence of `end`; false when there is none.
bool skipPast(std::string_view s, std::size_t& pos, std::string_view end) {
    // Without a match `pos` stays where it was, so the caller still stands at the unclosed
    // opening.
    const std::size_t at = s.find(end, pos);
    if (at == std::string_view::npos) return false;
    pos = at + end.size();
    return true;
}

} // namespace

// Trailing slashes go because resolve adds its own: "data//" becomes "data". A lone "/" is kept.
void Assets::setRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    rootDir() = std::move(dir);
}

const std::string& Assets::root() { return rootDir(); }

bool Assets::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    std::size_t start = 0;
    // Checks one part between slashes at a time. The <= gives a trailing slash its own empty last
    // part: "a/" has size 2, the second round starts at 2, finds nothing and is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // Unsigned, because with a signed char the bytes of UTF-8 letters would be negative and
        // fail the control character test.
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
        start = end + 1;
    }
    return true;
}

// The name is checked before it is joined to the root, so a refused name never reaches the file
// system.
std::optional<std::string> Assets::resolve(std::string_view name, std::string& error) {
    if (!isSafeName(name)) {
        error = "asset path must stay inside the assets folder: '" + std::string(name) + "'";
        return std::nullopt;
    }
    std::string path = root() + "/" + std::string(name);
    if (!isFile(path)) {
        error = "missing asset file '" + std::string(name) + "'";
        return std::nullopt;
    }
    return path;
}

// Scans only as far as the end of the opening <svg> tag, so text cut off after it does no harm. A
// bad data-pivot is found after out.size has been written, so out is not to be used after false.
bool readSvgHeader(std::string_view s, Sprite& out, std::string& error) {
    std::size_t pos = 0;
    // Skip the prolog: declaration, comments, doctype, whitespace.
    for (;;) {
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        // The UTF-8 byte order mark, which some editors put before the text.
        if (s.substr(pos, 3) == "\xEF\xBB\xBF") {
            pos += 3;
            continue;
        }
        // Must be tested before the general "<!" below, which would end a comment at its first
        // '>', as in "<!-- a > b -->". An unclosed comment leaves the loop with pos still on it
        // and is then reported as a wrong root element.
        if (s.substr(pos, 4) == "<!--") {
            if (!skipPast(s, pos, "-->")) break;
            continue;
        }
        if (s.substr(pos, 2) == "<?") {
            if (!skipPast(s, pos, "?>")) break;
            continue;
        }
        if (s.substr(pos, 2) == "<!") {
            if (!skipPast(s, pos, ">")) break;
            continue;
        }
        break;
    }
    // The character after the name is checked too, so an element such as <svgfoo> is not taken for
    // the root.
    if (s.substr(pos, 4) != "<svg" || pos + 4 >= s.size() || !(isSpace(s[pos + 4]) || s[pos + 4] == '>' || s[pos + 4] == '/')) {
        error = "the root element is not <svg>";
        return false;
    }
    pos += 4;
    // These views point into s and copy nothing.
    std::optional<std::string_view> viewBox, width, height, pivot;
    for (;;) {
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size()) {
            error = "the <svg> tag is not closed";
            return false;
        }
        if (s[pos] == '>' || s[pos] == '/') break;
        const std::size_t nameStart = pos;
        while (pos < s.size() && !isSpace(s[pos]) && s[pos] != '=' && s[pos] != '>' && s[pos] != '/') ++pos;
        const std::string_view attr = s.substr(nameStart, pos - nameStart);
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        // Every attribute needs a value: a bare word before '>' is malformed, and so is an '='
        // with no name in front.
        if (attr.empty() || pos >= s.size() || s[pos] != '=') {
            error = "malformed attribute in <svg>";
            return false;
        }
        ++pos;
        while (pos < s.size() && isSpace(s[pos])) ++pos;
        if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\'')) {
            error = "malformed attribute in <svg>";
            return false;
        }
        // The value runs to the same kind of quote, so it may contain the other kind, or a '>'
        // that would otherwise end the tag.
        const char quote = s[pos++];
        const std::size_t close = s.find(quote, pos);
        if (close == std::string_view::npos) {
            error = "malformed attribute in <svg>";
            return false;
        }
        const std::string_view value = s.substr(pos, close - pos);
        pos = close + 1;
        if (attr == "viewBox") viewBox = value;
        else if (attr == "width") width = value;
        else if (attr == "height") height = value;
        else if (attr == "data-pivot") pivot = value;
    }
    glm::vec2 size{0, 0};
    // The viewBox wins over width and height, and a bad one fails instead of falling back to them.
    if (viewBox) {
        float box[4];
        if (!parseNumbers(*viewBox, box, 4) || box[2] <= 0 || box[3] <= 0) {
            error = "bad viewBox";
            return false;
        }
        size = {box[2], box[3]};
    } else if (width && height) {
        if (!parseLength(*width, size.x) || !parseLength(*height, size.y) || size.x <= 0 || size.y <= 0) {
            error = "bad width or height (user units or px)";
            return false;
        }
    } else {
        error = "no viewBox and no width and height";
        return false;
    }
    // A hundred SVG units make one world unit: viewBox "0 0 200 100" gives a sprite 2 wide and 1
    // high.
    out.size = size / 100.0f;
    out.pivot = {0.5f, 0.5f};
    if (pivot) {
        float p[2];
        if (!parseNumbers(*pivot, p, 2)) {
            error = "bad data-pivot (expected \"x y\")";
            return false;
        }
        out.pivot = {p[0], p[1]};
    }
    return true;
}

std::shared_ptr<const Sprite> AssetLoader<Sprite>::load(std::string_view name, std::string& error) {
    auto path = Assets::resolve(name, error);
    if (!path) return nullptr;
    // Tested after resolve, so a missing file is reported as missing whatever its extension.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".svg") {
        error = "a sprite must be an .svg file: '" + std::string(name) + "'";
        return nullptr;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A short file ends the read early, and gcount says how much arrived. A file that cannot be
    // opened gives zero bytes, which the header reader refuses, so it too ends as a placeholder.
    head.resize(static_cast<std::size_t>(in.gcount()));
    auto sprite = std::make_shared<Sprite>();
    if (!readSvgHeader(head, *sprite, error)) {
        // A damaged picture must not take its level with it: the level loads and shows a
        // placeholder of one unit in its place.
        log("WARNING sprite '" + Log::escape(name) + "': " + Log::escape(error) + "; a placeholder is drawn instead");
        *sprite = Sprite{};
        // Set after the reset, which also drops a size the header reader may have stored before it
        // failed.
        sprite->placeholder = true;
        // The load counts as a success from here, so the caller must not find a reason left
        // behind.
        error.clear();
    }
    // Filled in after the reset above, so a placeholder also knows its file and name.
    sprite->path = *path;
    sprite->name = std::string(name);
    return sprite;
}

std::shared_ptr<const AudioClip> AssetLoader<AudioClip>::load(std::string_view name, std::string& error) {
    auto path = Assets::resolve(name, error);
    // Without a path, error already holds the reason from resolve, and the warning below prints
    // it.
    std::shared_ptr<AudioClip> clip = path ? loadAudioClip(*path, error) : nullptr;
    if (!clip) {
        // A sound is never worth a scene or a level: a missing or damaged one plays silence.
        log("WARNING sound '" + Log::escape(name) + "': " + Log::escape(error) + "; it plays silence");
        // Not null, so AssetCache::get stores the silent clip like a good one, and the warning is
        // not repeated while someone holds it.
        clip = std::make_shared<AudioClip>();
        clip->silent = true;
        error.clear();
    }
    clip->name = std::string(name);
    // Named now, played perhaps much later (a win's sounds): the sound device decodes it meanwhile.
    AudioBackend::current().prepare(*clip);
    return clip;
}

std::shared_ptr<const Font> AssetLoader<Font>::load(std::string_view name, std::string& error) {
    static constexpr const char* systemDir = "/usr/share/fonts/truetype/noto/";
    // A dot also makes it a path: "Some.ttf" is looked for directly in the assets folder, not
    // under fonts/.
    const bool bare = name.find('/') == std::string_view::npos && name.find('.') == std::string_view::npos;
    // Needed here because a bare name does not pass through resolve, which does this check for
    // paths.
    if (!Assets::isSafeName(name)) {
        error = "font name must stay inside the assets folder: '" + std::string(name) + "'";
        return nullptr;
    }
    std::string path;
    if (bare) {
        const std::string own = Assets::root() + "/fonts/" + std::string(name) + ".ttf";
        const std::string system = systemDir + std::string(name) + ".ttf";
        // The project's own copy is preferred to the system's font of the same name.
        if (isFile(own)) path = own;
        else if (isFile(system)) path = system;
        else {
            error = "missing font '" + std::string(name) + "' (fonts/" + std::string(name) + ".ttf or " + system + ")";
            return nullptr;
        }
    } else {
        auto resolved = Assets::resolve(name, error);
        if (!resolved) return nullptr;
        path = *resolved;
    }
    return std::make_shared<const Font>(Font{std::string(name), path});
}

// ---- The cache -----------------------------------------------------------------------

namespace {
// The kind is part of the key, so one name can be held as two kinds of asset. The references are
// weak: the cache alone keeps nothing alive.
struct CacheState {
    std::map<std::pair<std::type_index, std::string>, std::weak_ptr<const void>> entries;
    std::size_t sweepAt = 64;
};
CacheState& cache() {
    static CacheState state;
    return state;
}
} // namespace

// A name that passes isSafeName holds no newline, so the separator marks where the root ends: root
// "a" with "b/c" and root "a/b" with "c" get different keys.
std::string AssetCache::keyFor(std::string_view name) { return Assets::root() + '\n' + std::string(name); }

std::shared_ptr<const void> AssetCache::find(std::type_index kind, const std::string& key) {
    auto& entries = cache().entries;
    auto it = entries.find({kind, key});
    if (it == entries.end()) return nullptr;
    // An asset that has been released gives null here, the same as one never loaded, so get reads
    // it again.
    return it->second.lock();
}

void AssetCache::store(std::type_index kind, const std::string& key, std::shared_ptr<const void> asset) {
    CacheState& c = cache();
    c.entries[{kind, key}] = asset;
    // Forget dead entries now and then, so names never used again do not pile up.
    if (c.entries.size() >= c.sweepAt) {
        std::erase_if(c.entries, [](const auto& e) { return e.second.expired(); });
        // The next sweep waits until the table has grown well past what survived: 40 live entries
        // put it at 144. A large live set is therefore not scanned on each store.
        c.sweepAt = 2 * c.entries.size() + 64;
    }
}

std::size_t AssetCache::liveCount() {
    // Dead entries may still sit in the table until a sweep, so its size would count too many.
    std::size_t n = 0;
    for (const auto& e : cache().entries)
        if (!e.second.expired()) ++n;
    return n;
}

void AssetCache::clear() {
    cache().entries.clear();
    cache().sweepAt = 64;
}

} // namespace eng
