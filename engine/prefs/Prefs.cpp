#include "engine/prefs/Prefs.hpp"

#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

namespace eng {
namespace {

// Far beyond any real store; a bigger file is not ours.
constexpr std::size_t maxFileBytes = 1 << 20;

std::string shown(const std::filesystem::path& p) { return Log::escape(p.string()); }

std::string tempName() { return std::string(PrefsStore::fileName) + ".tmp"; }

// Why the text is not a store, or nullopt when `out` now holds it.
std::optional<std::string> parseStore(const std::string& text, std::map<std::string, std::int32_t, std::less<>>& out) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return std::string(e.what());
    }
    if (!doc.is_object()) return std::string("not a JSON object");
    for (const auto& [key, v] : doc.items()) {
        bool fits = false;
        if (v.is_number_unsigned()) {
            fits = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        } else if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            fits = i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
        }
        if (!fits) return "\"" + key + "\" is not a 32-bit integer";
        out[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
    }
    return std::nullopt;
}

bool isWritableKey(std::string_view key) {
    try {
        (void)nlohmann::json(std::string(key)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false; // not UTF-8
    }
}

} // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path folder, PrefsFileSystem& fs)
    : folder_(std::move(folder)), fs_(&fs) {
    if (folder_.empty()) {
        log("prefs: no folder given; values are kept in memory only");
        return;
    }
    file_ = folder_ / fileName;
    if (!fs_->makeFolder(folder_)) {
        log("prefs: cannot create folder " + shown(folder_) + "; values are kept in memory only");
        return;
    }
    load();
}

void PrefsStore::load() {
    // A temp file is only ever left by a write that did not finish; prefs.json is still whole.
    const auto temp = folder_ / tempName();
    if (fs_->exists(temp)) fs_->remove(temp);

    std::string text;
    switch (fs_->read(file_, maxFileBytes, text)) {
    case PrefsFileSystem::ReadStatus::Missing: persistent_ = true; return;
    case PrefsFileSystem::ReadStatus::Failed:
        // Unreadable is not the same as broken: leave it for the player to rescue.
        log("prefs: cannot read " + shown(file_) + "; values are kept in memory only and the file is left as it is");
        return;
    case PrefsFileSystem::ReadStatus::TooLarge: setAsideCorrupt("larger than a store can be"); return;
    case PrefsFileSystem::ReadStatus::Ok: break;
    }
    std::map<std::string, std::int32_t, std::less<>> parsed;
    if (auto why = parseStore(text, parsed)) {
        setAsideCorrupt(*why);
        return;
    }
    values_ = std::move(parsed);
    persistent_ = true;
}

void PrefsStore::setAsideCorrupt(const std::string& reason) {
    std::filesystem::path target;
    for (int n = 1; n <= 100000; ++n) {
        auto candidate = folder_ / (std::string(fileName) + ".corrupt-" + std::to_string(n));
        if (!fs_->exists(candidate)) {
            target = std::move(candidate);
            break;
        }
    }
    if (target.empty() || !fs_->rename(file_, target)) {
        log("prefs: WARNING " + shown(file_) + " is unreadable (" + Log::escape(reason) +
            ") and cannot be moved aside; starting empty, kept in memory only");
        return;
    }
    fs_->syncFolder(folder_);
    setAside_ = target;
    persistent_ = true;
    log("prefs: WARNING " + shown(file_) + " is unreadable (" + Log::escape(reason) + "); moved to " +
        shown(target.filename()) + ", starting empty");
}

bool PrefsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t PrefsStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void PrefsStore::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value && saved_) return; // the file already says so
        it->second = value;
    } else {
        if (!isWritableKey(key)) {
            log("prefs: key \"" + Log::escape(key) + "\" is not valid UTF-8; not stored");
            return;
        }
        values_.emplace(std::string(key), value);
    }
    if (!persistent_) return;
    saved_ = write("\"" + Log::escape(key) + "\"");
}

bool PrefsStore::flush() {
    if (!persistent_) return false;
    if (!saved_) saved_ = write("the store");
    return saved_;
}

bool PrefsStore::write(const std::string& what) {
    const std::string text = nlohmann::json(values_).dump(2) + "\n";
    const auto temp = folder_ / tempName();
    // Every step must succeed before the rename; until then prefs.json is the old, whole file.
    bool ok = false;
    {
        auto f = fs_->create(temp);
        if (f) ok = f->write(text) && f->flush() && f->sync() && f->close();
    }
    if (!ok || !fs_->rename(temp, file_)) {
        fs_->remove(temp);
        log("prefs: could not save " + what + " to " + shown(file_) +
            "; kept in memory, the file on disk is unchanged");
        return false;
    }
    // The rename is in place; without this it may not outlive a power cut.
    if (!fs_->syncFolder(folder_)) {
        log("prefs: saved " + what + " but could not sync " + shown(folder_) + "; it may not survive a power cut");
        return false;
    }
    return true;
}

// ---- the game's store ----

namespace {
struct Open {
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<PrefsStore> memory; // used while none is open
};
Open& opened() {
    static Open o;
    return o;
}
} // namespace

bool Prefs::open(const std::filesystem::path& folder) {
    close();
    opened().store = std::make_unique<PrefsStore>(folder);
    return opened().store->persistent();
}

void Prefs::close() {
    auto& o = opened();
    if (o.store) o.store->flush();
    o.store.reset();
    o.memory.reset();
}

bool Prefs::isOpen() { return opened().store != nullptr; }

PrefsStore& Prefs::store() {
    auto& o = opened();
    if (o.store) return *o.store;
    if (!o.memory) {
        log("prefs: no store open; values are kept in memory only");
        o.memory = std::make_unique<PrefsStore>();
    }
    return *o.memory;
}

bool Prefs::has(std::string_view key) { return store().has(key); }
std::int32_t Prefs::getInt(std::string_view key) { return store().getInt(key); }
void Prefs::setInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }

std::filesystem::path Prefs::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / "snapfit";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "snapfit";
    return {};
}

} // namespace eng
