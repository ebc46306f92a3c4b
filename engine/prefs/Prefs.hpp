#pragma once
// The durable store of 32-bit integers under case-sensitive string keys: prefs.json in
// one folder, rewritten whole and atomically on every change.
//
// Nothing is lost silently: a file that cannot be understood is moved aside to
// prefs.json.corrupt-N (a name not used before) and the store starts empty; a file with some
// values that are not 32-bit integers keeps the others, drops those with a warning and is
// copied to prefs.json.corrupt-N first; a write that fails keeps the value in memory, leaves
// the previous file as it was and logs one line. Anything but a regular file (a FIFO, a
// folder) is left alone and the store works in memory.
#include "engine/prefs/PrefsFileSystem.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PrefsStore {
public:
    static constexpr std::string_view fileName = "prefs.json";

    // Keeps values in memory only; nothing is read or written.
    PrefsStore();
    // Reads folder/prefs.json, creating the folder when needed. Problems are logged and the
    // store then works in memory (see persistent()); it never throws for a bad file.
    explicit PrefsStore(std::filesystem::path folder, PrefsFileSystem& fs = PrefsFileSystem::real());
    // Waits for the writes still under way (see writeInBackground).
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool has(std::string_view key) const;
    // The stored value, 0 when the key is absent.
    std::int32_t getInt(std::string_view key) const;
    // Stores the value and writes the whole store to disk before returning. A key that is not
    // valid UTF-8 cannot be written to the file and is refused with a log line.
    void setInt(std::string_view key, std::int32_t value);

    // True when changes go to a file: false for a memory-only store, and when the folder or
    // an existing file could not be read or set aside (it is then never overwritten).
    bool persistent() const { return persistent_; }
    // False while a failed write is outstanding.
    bool saved() const { return saved_; }
    // Writes again after a failure; true when the file holds every value.
    bool flush();
    // From now on setInt() returns at once and a thread of the store's own writes the change,
    // so the caller never waits for the disk (a level switch writes two or three values, each
    // synced to the platter). Writes stay in order, each of the whole store and atomic as
    // before; changes made before the thread gets to them go in one write. What a write
    // reports is logged by the next call on the caller's thread (the log is that thread's),
    // and flush() and the destructor wait for the writes. `fs` must then be usable from
    // another thread. Nothing happens for a store that is not persistent.
    void writeInBackground();

    const std::filesystem::path& file() const { return file_; }
    // Where an unreadable file was moved, or a file with dropped values copied, when the store
    // opened; empty when neither happened.
    const std::filesystem::path& setAsidePath() const { return setAside_; }
    const std::map<std::string, std::int32_t, std::less<>>& values() const { return values_; }

private:
    void load();
    void setAsideCorrupt(const std::string& reason);
    std::filesystem::path freeAsideName();
    // Writes text to a new set-aside file; its path, or empty when that failed.
    std::filesystem::path keepCopy(const std::string& text);
    bool write(const std::string& what); // logs its own failure (in the background: later)
    // One whole-file write of `text`; what went wrong goes to `report`, one line each.
    bool writeText(const std::string& text, const std::string& what, std::vector<std::string>& report) const;
    struct Writer;
    void awaitWriter(); // every queued write done; its report logged, saved_ set from the last
    void logReport();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path setAside_;
    PrefsFileSystem* fs_ = nullptr;
    std::map<std::string, std::int32_t, std::less<>> values_;
    bool persistent_ = false;
    bool saved_ = true;
    std::unique_ptr<Writer> writer_;
};

// The game's one store, opened at start-up. Before open() (and after close()) calls go to
// a memory-only store, so nothing crashes and nothing reaches the disk.
class Prefs {
public:
    // Opens the store in folder, closing any open one. True when it is persistent. `fs` must
    // outlive the store (the browser's front end passes files that reach IndexedDB).
    static bool open(const std::filesystem::path& folder, PrefsFileSystem& fs = PrefsFileSystem::real());
    // Retries an outstanding failed write, then closes.
    static void close();
    static bool isOpen();

    static bool has(std::string_view key);
    static std::int32_t getInt(std::string_view key);
    static void setInt(std::string_view key, std::int32_t value);

    // $XDG_DATA_HOME/snapfit when that is an absolute path, else ~/.local/share/snapfit;
    // empty when neither variable is set.
    static std::filesystem::path defaultFolder();
    // The store calls go to (the memory-only one when none is open).
    static PrefsStore& store();
};

} // namespace eng
