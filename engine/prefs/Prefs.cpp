#include "engine/prefs/Prefs.hpp"

#include "engine/core/Log.hpp"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace eng {
namespace {

// Far beyond any real store; a bigger file is not ours.
constexpr std::size_t maxFileBytes = 1 << 20;

std::string shown(const std::filesystem::path& p) { return Log::escape(p.string()); }

std::string tempName() { return std::string(PrefsStore::fileName) + ".tmp"; }

using Values = std::map<std::string, std::int32_t, std::less<>>;

// Reads the store's flat object straight off the parser's events, so one value the store
// cannot hold (a fraction, a string, a nested object) costs only its own key.
class StoreReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    Values good;
    std::set<std::string, std::less<>> bad;
    bool notObject = false;
    std::string error;
    // Set when the parser stopped at a number too large for a double: where its text ends.
    std::optional<std::pair<std::size_t, std::string>> overflow;

    bool null() override { return scalar(std::nullopt); }
    bool boolean(bool) override { return scalar(std::nullopt); }
    bool number_integer(number_integer_t v) override { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) override {
        return scalar(v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                          ? std::optional<std::int64_t>(static_cast<std::int64_t>(v))
                          : std::nullopt);
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(std::nullopt); }
    bool string(string_t&) override { return scalar(std::nullopt); }
    bool binary(binary_t&) override { return scalar(std::nullopt); }
    bool start_object(std::size_t) override { return open(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) {
            notObject = true;
            return false;
        }
        return open();
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        if (e.id == 406) overflow.emplace(position, token);
        error = e.what();
        return false;
    }

private:
    bool open() {
        if (depth_ == 1) markBad(); // a nested value under a top-level key
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool scalar(std::optional<std::int64_t> v) {
        if (depth_ == 0) {
            notObject = true;
            return false;
        }
        if (depth_ != 1) return true; // inside a nested value, already counted as bad
        if (v && *v >= std::numeric_limits<std::int32_t>::min() && *v <= std::numeric_limits<std::int32_t>::max()) {
            good[key_] = static_cast<std::int32_t>(*v);
            bad.erase(key_);
        } else {
            markBad();
        }
        return true;
    }
    void markBad() {
        good.erase(key_);
        bad.insert(key_);
    }

    int depth_ = 0;
    std::string key_;
};

// At most this many numbers too large for a double are stepped over; more and the file is
// not a store that went wrong in a few places.
constexpr int maxOverflows = 64;

struct ParsedStore {
    Values values;
    std::vector<std::string> badKeys;
};

// The store's values and the keys that had to be dropped, or why the text is not a store.
std::variant<ParsedStore, std::string> parseStore(std::string text) {
    for (int attempt = 0;; ++attempt) {
        StoreReader reader;
        bool ok = false;
        try {
            ok = nlohmann::json::sax_parse(text, &reader);
        } catch (const nlohmann::json::exception& e) {
            return std::string(e.what());
        }
        if (reader.notObject) return std::string("not a JSON object");
        if (ok) return ParsedStore{std::move(reader.good), {reader.bad.begin(), reader.bad.end()}};
        // The parser gives up at a number beyond a double (1e999); such a number is a bad
        // value like any other, so blank it to null and read again.
        if (!reader.overflow || attempt == maxOverflows) return reader.error;
        const auto& [end, token] = *reader.overflow;
        if (token.size() < 4 || end < token.size() || text.compare(end - token.size(), token.size(), token) != 0)
            return reader.error;
        text.replace(end - token.size(), token.size(), "null" + std::string(token.size() - 4, ' '));
    }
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
    case PrefsFileSystem::ReadStatus::NotAFile:
        log("prefs: " + shown(file_) + " is not a regular file; values are kept in memory only and it is left as it is");
        return;
    case PrefsFileSystem::ReadStatus::Ok: break;
    }
    const std::string textCopy = text;
    auto parsed = parseStore(std::move(text));
    if (auto* why = std::get_if<std::string>(&parsed)) {
        setAsideCorrupt(*why);
        return;
    }
    auto& store = std::get<ParsedStore>(parsed);
    if (!store.badKeys.empty()) {
        std::string keys;
        for (const auto& k : store.badKeys) keys += (keys.empty() ? "\"" : ", \"") + Log::escape(k) + "\"";
        const std::string what = shown(file_) + ": " + keys + (store.badKeys.size() == 1 ? " is" : " are") +
                                 " not a 32-bit integer";
        // The next write replaces the file, so the file as it was is copied first.
        const auto copy = keepCopy(textCopy);
        if (copy.empty()) {
            log("prefs: WARNING " + what + " and no copy of the file can be made; values are kept in memory only and the "
                "file is left as it is");
            values_ = std::move(store.values);
            return;
        }
        setAside_ = copy;
        log("prefs: WARNING " + what + "; dropped, the other values kept, the file copied to " + shown(copy.filename()));
        // Written back at once: left as it was, every start would find it and copy it again.
        values_ = std::move(store.values);
        persistent_ = true;
        saved_ = write("the values kept");
        return;
    }
    values_ = std::move(store.values);
    persistent_ = true;
}

std::filesystem::path PrefsStore::freeAsideName() {
    for (int n = 1; n <= 100000; ++n) {
        auto candidate = folder_ / (std::string(fileName) + ".corrupt-" + std::to_string(n));
        if (!fs_->exists(candidate)) return candidate;
    }
    return {};
}

std::filesystem::path PrefsStore::keepCopy(const std::string& text) {
    auto target = freeAsideName();
    if (target.empty()) return {};
    bool ok = false;
    {
        auto f = fs_->create(target);
        if (f) ok = f->write(text) && f->flush() && f->sync() && f->close();
    }
    if (!ok || !fs_->syncFolder(folder_)) {
        fs_->remove(target);
        return {};
    }
    return target;
}

void PrefsStore::setAsideCorrupt(const std::string& reason) {
    const auto target = freeAsideName();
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
    if (writer_) awaitWriter();
    if (!saved_) {
        // Written here, now: the writing thread is idle and nothing else queues meanwhile.
        std::vector<std::string> lines;
        saved_ = writeText(nlohmann::json(values_).dump(2) + "\n", "the store", lines);
        for (const std::string& l : lines) log(l);
    }
    return saved_;
}

// What the store's writing thread shares with the store.
struct PrefsStore::Writer {
    std::mutex mutex;
    std::condition_variable wake; // a write queued, or stopping
    std::condition_variable idle; // a write done
    std::optional<std::pair<std::string, std::string>> next; // (text, what): the newest state not yet written
    bool busy = false, stop = false;
    bool lastOk = true;              // what the last write finished reported
    std::vector<std::string> report; // lines to log on the store's own thread
    std::thread thread;
};

PrefsStore::~PrefsStore() {
    if (!writer_) return;
    {
        std::lock_guard lock(writer_->mutex);
        writer_->stop = true; // after what is queued
    }
    writer_->wake.notify_one();
    writer_->thread.join();
    logReport();
}

void PrefsStore::writeInBackground() {
    if (writer_ || !persistent_) return;
    writer_ = std::make_unique<Writer>();
    writer_->thread = std::thread([this, &w = *writer_] {
        std::unique_lock lock(w.mutex);
        for (;;) {
            w.wake.wait(lock, [&] { return w.stop || w.next; });
            if (!w.next) return; // stopping, and nothing left to write
            const auto [text, what] = std::move(*w.next);
            w.next.reset();
            w.busy = true;
            lock.unlock();
            std::vector<std::string> lines;
            const bool ok = writeText(text, what, lines);
            lock.lock();
            w.busy = false;
            w.lastOk = ok;
            w.report.insert(w.report.end(), lines.begin(), lines.end());
            w.idle.notify_all();
        }
    });
}

void PrefsStore::logReport() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(writer_->mutex);
        lines.swap(writer_->report);
    }
    for (const std::string& l : lines) log(l);
}

void PrefsStore::awaitWriter() {
    {
        std::unique_lock lock(writer_->mutex);
        writer_->idle.wait(lock, [&] { return !writer_->next && !writer_->busy; });
        saved_ = writer_->lastOk;
    }
    logReport();
}

bool PrefsStore::write(const std::string& what) {
    std::string text = nlohmann::json(values_).dump(2) + "\n";
    if (writer_) {
        {
            std::lock_guard lock(writer_->mutex);
            writer_->next.emplace(std::move(text), what); // replaces an older state not yet written
        }
        writer_->wake.notify_one();
        logReport(); // what earlier writes said
        return true; // flush() tells whether it reached the disk
    }
    std::vector<std::string> lines;
    const bool ok = writeText(text, what, lines);
    for (const std::string& l : lines) log(l);
    return ok;
}

bool PrefsStore::writeText(const std::string& text, const std::string& what, std::vector<std::string>& report) const {
    const auto temp = folder_ / tempName();
    // Every step must succeed before the rename; until then prefs.json is the old, whole file.
    bool ok = false;
    {
        auto f = fs_->create(temp);
        if (f) ok = f->write(text) && f->flush() && f->sync() && f->close();
    }
    if (!ok || !fs_->rename(temp, file_)) {
        fs_->remove(temp);
        report.push_back("prefs: could not save " + what + " to " + shown(file_) +
                         "; kept in memory, the file on disk is unchanged");
        return false;
    }
    // The rename is in place; without this it may not outlive a power cut.
    if (!fs_->syncFolder(folder_)) {
        report.push_back("prefs: saved " + what + " but could not sync " + shown(folder_) +
                         "; it may not survive a power cut");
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

bool Prefs::open(const std::filesystem::path& folder, PrefsFileSystem& fs) {
    close();
    opened().store = std::make_unique<PrefsStore>(folder, fs);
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
