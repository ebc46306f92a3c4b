// Feeds arbitrary bytes to the preference store as its prefs.json, on a disk kept in memory.
// Beyond the sanitizers it checks the store's promises: opening never throws, what it keeps
// survives a write and a reopen unchanged, and a file it could not keep whole is set aside
// or copied byte for byte before anything overwrites it.
#include "fuzz/FuzzCheck.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

class MemoryDisk final : public eng::PrefsFileSystem {
public:
    std::map<std::string, std::string> files;

    class MemoryFile final : public File {
    public:
        MemoryFile(MemoryDisk& d, std::string name) : disk_(d), name_(std::move(name)) {}
        bool write(std::string_view b) override {
            pending_.append(b);
            return true;
        }
        bool flush() override {
            disk_.files[name_] += pending_;
            pending_.clear();
            return true;
        }
        bool sync() override { return true; }
        bool close() override { return true; }

    private:
        MemoryDisk& disk_;
        std::string name_;
        std::string pending_;
    };

    bool makeFolder(const std::filesystem::path&) override { return true; }
    bool exists(const std::filesystem::path& p) override { return files.count(p.string()) != 0; }
    ReadStatus read(const std::filesystem::path& p, std::size_t maxBytes, std::string& out) override {
        auto it = files.find(p.string());
        if (it == files.end()) return ReadStatus::Missing;
        if (it->second.size() > maxBytes) return ReadStatus::TooLarge;
        out = it->second;
        return ReadStatus::Ok;
    }
    std::unique_ptr<File> create(const std::filesystem::path& p) override {
        files[p.string()].clear();
        return std::make_unique<MemoryFile>(*this, p.string());
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        auto it = files.find(from.string());
        if (it == files.end()) return false;
        std::string data = std::move(it->second);
        files.erase(it);
        files[to.string()] = std::move(data);
        return true;
    }
    bool syncFolder(const std::filesystem::path&) override { return true; }
    bool remove(const std::filesystem::path& p) override { return files.erase(p.string()) != 0; }
};


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzcheck::quietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryDisk disk;
    disk.files["/p/prefs.json"] = bytes;
    std::map<std::string, std::int32_t, std::less<>> kept;
    {
        eng::PrefsStore store("/p", disk);
        if (!store.persistent()) broken(); // a memory disk never fails
        kept = store.values();
        const bool whole = store.setAsidePath().empty();
        if (!whole && disk.files[store.setAsidePath().string()] != bytes) broken();
        if (whole && disk.files.count("/p/prefs.json") && disk.files["/p/prefs.json"] != bytes) broken();
        store.setInt("ReachedLevel", 3);
        kept["ReachedLevel"] = 3;
        if (store.values() != kept) broken();
    }
    eng::PrefsStore again("/p", disk);
    if (again.values() != kept || !again.setAsidePath().empty()) broken();
    return 0;
}
