#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/prefs/PrefsFileSystem.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Thrown in place of a real stop, so destructors still run while it unwinds. The disks therefore
// mark themselves dead before throwing and turn down later changes, or that unwinding could finish
// or tidy a write that a stopped process would have left half done.
struct Crash {}; // the process stops dead inside a step

// An in-memory disk that tells what reached the OS from what reached the platter: file bytes
// are durable only after sync, folder entries (new names, renames) only after syncFolder.
// Every step of a write is numbered; one can be made to fail or to crash.
class Disk final : public PrefsFileSystem {
public:
    // Names point at inodes by index, so a rename moves a name and leaves the bytes alone. The two
    // strings differ from the moment data is flushed or truncated until the next sync.
    struct Inode {
        std::string data;   // what a reader sees now
        std::string synced; // what survives a power cut
    };

    // Steps are numbered from 1, so 0 means that no crash is planned.
    int crashAt = 0; // step number that crashes (flush crashes half-way through its bytes)
    int failAt = 0;  // step number that reports failure
    bool failReads = false;
    // Counted by create, write, flush, sync, close, rename and syncFolder. Reading, exists,
    // makeFolder and remove do not count, so no crash or failure can be placed on them.
    int steps = 0;

    // Puts the file on the disk as already durable, both bytes and name, so that it survives a
    // power cut from the start.
    void seed(const std::string& path, const std::string& content) {
        inodes_.push_back({content, content});
        names_[path] = durable_[path] = inodes_.size() - 1;
    }
    std::optional<std::string> content(const std::string& path) const {
        auto it = names_.find(path);
        if (it == names_.end()) return std::nullopt;
        return inodes_[it->second].data;
    }
    // Sorted, as the map is, so a test can compare it with an exact list and notice a stray temp
    // file or copy.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [n, i] : names_) out.push_back(n);
        return out;
    }
    // Power returns: only what was made durable is still there.
    void powerCut() {
        // Names and bytes go back separately, each to its own last sync. If a new file were
        // renamed and its folder synced before the file itself, its name would survive here with
        // no bytes behind it, which is the wrong order these tests can reveal.
        names_ = durable_;
        for (auto& i : inodes_) i.data = i.synced;
        reboot();
    }
    // The process comes back; the OS kept everything it was handed.
    void reboot() {
        dead_ = false;
        // Both triggers are switched off so that the store opened next can load and write
        // undisturbed.
        crashAt = failAt = 0;
        steps = 0;
    }

    class DiskFile final : public File {
    public:
        // Holds an index and not a pointer, because creating another file can move the inodes in
        // memory. It also keeps writing to the same file if its name changes.
        DiskFile(Disk& d, std::size_t inode) : disk_(d), inode_(inode) {}
        bool write(std::string_view b) override {
            if (!disk_.step()) return false;
            // Readers see nothing yet: the bytes stay in this object until flush.
            buffer_.append(b);
            return true;
        }
        bool flush() override {
            if (disk_.dead_) return false;
            // Does by hand what step() does, because a crash here must first leave part of the
            // data behind: of 40 buffered bytes, 20 reach the file.
            ++disk_.steps;
            if (disk_.steps == disk_.crashAt) {
                disk_.inodes_[inode_].data += buffer_.substr(0, buffer_.size() / 2); // torn
                disk_.dead_ = true;
                throw Crash{};
            }
            if (disk_.steps == disk_.failAt) return false;
            disk_.inodes_[inode_].data += buffer_;
            // Emptied so that a second flush does not append the same bytes again. A failed flush
            // returns before this and keeps them.
            buffer_.clear();
            return true;
        }
        bool sync() override {
            if (!disk_.step()) return false;
            // Makes durable just what was flushed; bytes still in the buffer are not included.
            disk_.inodes_[inode_].synced = disk_.inodes_[inode_].data;
            return true;
        }
        // Does not flush. A writer that counted on close to push out its last bytes would lose
        // them here.
        bool close() override { return disk_.step(); }

    private:
        Disk& disk_;
        std::size_t inode_;
        std::string buffer_; // lost with the process
    };

    bool makeFolder(const fs::path&) override { return true; }
    bool exists(const fs::path& p) override { return names_.count(p.string()) != 0; }
    ReadStatus read(const fs::path& p, std::size_t maxBytes, std::string& out) override {
        // Kept apart from Missing because the store must react differently: a missing file means a
        // new store, while one that cannot be read may still hold good values.
        if (failReads) return ReadStatus::Failed;
        auto c = content(p.string());
        if (!c) return ReadStatus::Missing;
        if (c->size() > maxBytes) return ReadStatus::TooLarge;
        out = *c;
        return ReadStatus::Ok;
    }
    std::unique_ptr<File> create(const fs::path& p) override {
        if (!step()) return nullptr;
        auto it = names_.find(p.string());
        if (it != names_.end()) {
            // Truncates what readers see but leaves the synced bytes, so a power cut brings the
            // old content back.
            inodes_[it->second].data.clear();
            return std::make_unique<DiskFile>(*this, it->second);
        }
        inodes_.push_back({});
        // The new name goes into the live table alone; until syncFolder a power cut makes the file
        // vanish.
        names_[p.string()] = inodes_.size() - 1;
        return std::make_unique<DiskFile>(*this, inodes_.size() - 1);
    }
    bool rename(const fs::path& from, const fs::path& to) override {
        if (!step()) return false;
        auto it = names_.find(from.string());
        if (it == names_.end()) return false;
        const std::size_t inode = it->second;
        names_.erase(it);
        // Replaces the target if there is one. Its old inode stays in the list, so the durable
        // table can still lead to the old content after a power cut.
        names_[to.string()] = inode;
        return true;
    }
    bool syncFolder(const fs::path&) override {
        if (!step()) return false;
        // Ignores the path and makes the names of the whole disk durable at once.
        durable_ = names_;
        return true;
    }
    bool remove(const fs::path& p) override {
        // A dead process cannot tidy up, so a temp file left by a crash is still there for the
        // next open to deal with. Removal touches the live names alone, so after a power cut an
        // unsynced one is undone.
        if (dead_) return false;
        return names_.erase(p.string()) != 0;
    }

private:
    // Every counted operation passes through here except flush, which has its own copy. A failure
    // hits one step: the count moves past failAt, so a later attempt goes through.
    bool step() {
        if (dead_) return false;
        ++steps;
        if (steps == crashAt) {
            dead_ = true;
            throw Crash{};
        }
        return steps != failAt;
    }

    std::vector<Inode> inodes_;
    // The first table is what the running system sees, the second what a power cut leaves. Both
    // index the same inodes, which are not erased, so old indices stay valid.
    std::map<std::string, std::size_t> names_, durable_;
    bool dead_ = false;
};

// The real files, with a crash before step N of a write.
class CrashingRealFs final : public PrefsFileSystem {
public:
    // The crash comes before the real call is made, so the effects of the earlier steps remain on
    // the real disk.
    int crashAt = 0;
    int steps = 0;

    class Wrapped final : public File {
    public:
        Wrapped(CrashingRealFs& o, std::unique_ptr<File> f) : owner_(o), f_(std::move(f)) {}
        // The step is taken first and short-circuits: once dead, nothing more may reach the real
        // file.
        bool write(std::string_view b) override { return owner_.step() && f_->write(b); }
        bool flush() override { return owner_.step() && f_->flush(); }
        bool sync() override { return owner_.step() && f_->sync(); }
        bool close() override { return owner_.step() && f_->close(); }

    private:
        CrashingRealFs& owner_;
        std::unique_ptr<File> f_;
    };

    bool makeFolder(const fs::path& p) override { return real().makeFolder(p); }
    bool exists(const fs::path& p) override { return real().exists(p); }
    ReadStatus read(const fs::path& p, std::size_t m, std::string& out) override { return real().read(p, m, out); }
    std::unique_ptr<File> create(const fs::path& p) override {
        if (!step()) return nullptr;
        auto f = real().create(p);
        // A failed create is passed on as null and not wrapped, so the store sees the failure.
        return f ? std::make_unique<Wrapped>(*this, std::move(f)) : nullptr;
    }
    bool rename(const fs::path& a, const fs::path& b) override { return step() && real().rename(a, b); }
    bool syncFolder(const fs::path& p) override { return step() && real().syncFolder(p); }
    // Not counted as a step, but refused after a crash, so the temp file stays for the next store
    // to find.
    bool remove(const fs::path& p) override { return !dead_ && real().remove(p); }

private:
    bool step() {
        if (dead_) return false;
        if (++steps == crashAt) {
            dead_ = true;
            throw Crash{};
        }
        return true;
    }
    bool dead_ = false;
};

// Reads bytes unchanged. A file that is missing gives an empty string, the same as an empty file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

// Counts the store's own lines, those that begin with "prefs:", so that other logging does not
// upset the counts.
std::size_t prefsLines() {
    std::size_t n = 0;
    for (const auto& l : Log::ring())
        if (l.rfind("prefs:", 0) == 0) ++n;
    return n;
}

using Values = std::map<std::string, std::int32_t, std::less<>>;

// These three belong together: oldValues is what oldText holds, and newValues is the same after
// ReachedLevel goes from 3 to 4. Change one and the others must follow.
const std::string oldText = R"({"ReachedLevel": 3, "isMutedSound": 1})";
const Values oldValues{{"ReachedLevel", 3}, {"isMutedSound", 1}};
const Values newValues{{"ReachedLevel", 4}, {"isMutedSound", 1}};

struct PrefsTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // With the process id, the running number gives each test a folder that neither another
        // test nor a parallel run uses.
        static int serial = 0;
        dir = fs::temp_directory_path() /
              ("snapfit-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::clearRing();
    }
    void TearDown() override {
        // The game store is process-wide; it is closed before its folder is taken away.
        Prefs::close();
        std::error_code ec;
        // Gives the owner full rights again so that the folder can be emptied. Errors go into ec,
        // since a failed tidy-up should not throw out of the test.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
};

} // namespace

// The number of steps in a write is not fixed here: the loop goes on until a step lies beyond the
// last one and no crash happens. After a process loss the disk keeps what was flushed; after a
// power loss, just what was synced.
TEST_F(PrefsTest, ACrashAtAnyStepOfAWriteLeavesTheOldOrTheNewStore) {
    enum class Loss { Process, Power };
    for (Loss loss : {Loss::Process, Loss::Power}) {
        bool sawNew = false;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(::testing::Message() << (loss == Loss::Power ? "power cut" : "crash") << " at step " << step);
            Disk disk;
            disk.seed("/p/prefs.json", oldText);
            bool crashed = false;
            {
                // The inner block destroys the store while the disk is still dead after a crash,
                // so its destructor cannot complete the write.
                PrefsStore store("/p", disk);
                ASSERT_EQ(store.values(), oldValues);
                // Set after the store has loaded, so that the crash falls in the write and not in
                // opening.
                disk.crashAt = step;
                try {
                    store.setInt("ReachedLevel", 4);
                } catch (const Crash&) {
                    crashed = true;
                }
            }
            if (loss == Loss::Power) disk.powerCut();
            else disk.reboot();

            Log::clearRing();
            PrefsStore again("/p", disk);
            EXPECT_TRUE(again.setAsidePath().empty()) << *disk.content("/p/prefs.json");
            // An interrupted write is an ordinary event: the next start must not report it.
            EXPECT_EQ(prefsLines(), 0u);
            EXPECT_TRUE(again.values() == oldValues || again.values() == newValues);
            sawNew = sawNew || again.values() == newValues;
            EXPECT_FALSE(disk.exists("/p/prefs.json.tmp")); // a half-written temp is cleared away
            if (!crashed) {
                EXPECT_EQ(again.values(), newValues); // the write ran to its end
                break;
            }
            // The store keeps working after the crash.
            again.setInt("isMutedSound", 0);
            EXPECT_EQ(PrefsStore("/p", disk).getInt("isMutedSound"), 0);
        }
        EXPECT_TRUE(sawNew);
    }
}

// The same loop against real files. It covers the loss of the process alone, since a real disk
// cannot be made to forget unsynced data.
TEST_F(PrefsTest, ACrashAtAnyStepLeavesTheRealFileWhole) {
    for (int step = 1;; ++step) {
        SCOPED_TRACE(::testing::Message() << "crash at step " << step);
        writeFile(dir / "prefs.json", oldText);
        CrashingRealFs crashing;
        bool crashed = false;
        {
            PrefsStore store(dir, crashing);
            crashing.crashAt = step;
            try {
                store.setInt("ReachedLevel", 4);
            } catch (const Crash&) {
                crashed = true;
            }
        }
        // Opened on the plain file system, as a restarted process would be.
        PrefsStore again(dir);
        EXPECT_TRUE(again.setAsidePath().empty()) << readFile(dir / "prefs.json");
        EXPECT_TRUE(again.values() == oldValues || again.values() == newValues);
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        if (!crashed) {
            EXPECT_EQ(again.values(), newValues);
            break;
        }
    }
}

// Unlike a crash, a failed step returns to the store, which has to remove its temp file and
// remember that memory is ahead of the disk.
TEST_F(PrefsTest, AFailedStepKeepsTheValueInMemoryLeavesTheFileAndLogsOnce) {
    for (int step = 1;; ++step) {
        SCOPED_TRACE(::testing::Message() << "failure at step " << step);
        Disk disk;
        disk.seed("/p/prefs.json", oldText);
        PrefsStore store("/p", disk);
        Log::clearRing();
        disk.failAt = step;
        store.setInt("ReachedLevel", 4);
        // The name must exist after every failure, as the optional is read without a check: a
        // write that removed the old file before the rename would break here.
        const std::string onDisk = *disk.content("/p/prefs.json");
        // saved() turns true once the chosen step lies beyond the end of the write, which ends the
        // loop.
        if (store.saved()) {
            EXPECT_EQ(PrefsStore("/p", disk).values(), newValues);
            break;
        }
        EXPECT_EQ(store.getInt("ReachedLevel"), 4);
        EXPECT_EQ(prefsLines(), 1u);
        // Before the rename the old file is untouched; only a failed folder sync comes after it.
        if (onDisk != oldText) {
            EXPECT_TRUE(Log::contains("could not sync")) << onDisk;
        }
        EXPECT_FALSE(disk.exists("/p/prefs.json.tmp"));

        // The next change, with the disk well again, carries the earlier one too.
        store.setInt("isRate", 2);
        EXPECT_TRUE(store.saved());
        Values both = newValues;
        both["isRate"] = 2;
        EXPECT_EQ(PrefsStore("/p", disk).values(), both);
    }
}

TEST_F(PrefsTest, ARealWriteThatCannotHappenLeavesTheOldFile) {
    writeFile(dir / "prefs.json", oldText);
    fs::create_directory(dir / "prefs.json.tmp"); // the temp file cannot be created, even by root
    PrefsStore store(dir);
    Log::clearRing();
    store.setInt("ReachedLevel", 9);
    EXPECT_FALSE(store.saved());
    EXPECT_EQ(store.getInt("ReachedLevel"), 9);
    EXPECT_EQ(readFile(dir / "prefs.json"), oldText);
    EXPECT_EQ(prefsLines(), 1u);

    fs::remove(dir / "prefs.json.tmp");
    // Needs no new change: flush tries again with the value that could not be saved before.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(PrefsStore(dir).getInt("ReachedLevel"), 9);
}

TEST_F(PrefsTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
    // Two cases fail for their amount and not their form. The huge one is an empty object padded
    // with 2 MiB of spaces. The one with a hundred 1e999 values is given up as a whole, even the
    // good "a", whereas the next test shows a single such value dropped alone.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"cut short", R"({"ReachedLevel": 3, "isMu)"},
        {"not JSON", "\x89PNG\r\n\x1a\n\0\0"},
        {"an array", "[1, 2]"},
        {"null", "null"},
        {"a number", "1e999"},
        {"trailing bytes", R"({"ReachedLevel": 3} x)"},
        {"many numbers beyond a double", "{" + [] {
             std::string s;
             // Each entry ends in a comma, so the "a" added after the loop is needed to keep the
             // object well formed.
             for (int i = 0; i < 100; ++i) s += "\"k" + std::to_string(i) + "\": 1e999, ";
             return s;
         }() + "\"a\": 1}"},
        {"huge", "{" + std::string(2 << 20, ' ') + "}"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // A new folder for each case; otherwise the file set aside by the case before would push
        // the number past corrupt-1.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(dir / "prefs.json", bytes);
        Log::clearRing();
        PrefsStore store(dir);
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.setAsidePath(), dir / "prefs.json.corrupt-1");
        EXPECT_EQ(readFile(dir / "prefs.json.corrupt-1"), bytes); // kept byte for byte
        // Moved and not copied: nothing in it was usable, so the store begins without a file.
        EXPECT_FALSE(fs::exists(dir / "prefs.json"));
        EXPECT_TRUE(Log::contains("WARNING")) << (Log::ring().empty() ? "" : Log::ring().back());
        EXPECT_EQ(prefsLines(), 1u);

        store.setInt("ReachedLevel", 1);
        EXPECT_EQ(PrefsStore(dir).getInt("ReachedLevel"), 1);
    }
}

// The limits are tested just outside: 2147483648 is one above the int32 maximum, -2147483649 one
// below the minimum, and 18446744073709551615 would become -1 if narrowed. 1.0 is refused although
// its value is whole. When a key comes twice and its last value is bad, the earlier good one goes
// too.
TEST_F(PrefsTest, ValuesThatAreNotIntegersAreDroppedOneByOneAndTheFileIsCopiedFirst) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a float", R"({"ReachedLevel": 7, "isRate": 1.5})"},
        {"a whole float", R"({"ReachedLevel": 7, "isRate": 1.0})"},
        {"beyond a double", R"({"ReachedLevel": 7, "isRate": 1e999})"},
        {"far below a double", R"({"isRate": -1e999, "ReachedLevel": 7})"},
        {"a string", R"({"ReachedLevel": 7, "isRate": "3"})"},
        {"a boolean", R"({"isRate": true, "ReachedLevel": 7})"},
        {"a null value", R"({"ReachedLevel": 7, "isRate": null})"},
        {"a nested object", R"({"isRate": {"v": [1, {"w": 2}]}, "ReachedLevel": 7})"},
        {"an array", R"({"ReachedLevel": 7, "isRate": [1]})"},
        {"above int32", R"({"ReachedLevel": 7, "isRate": 2147483648})"},
        {"below int32", R"({"ReachedLevel": 7, "isRate": -2147483649})"},
        {"beyond int64", R"({"ReachedLevel": 7, "isRate": 18446744073709551615})"},
        {"a good value then a bad one", R"({"isRate": 2, "ReachedLevel": 7, "isRate": 0.5})"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(dir / "prefs.json", bytes);
        Log::clearRing();
        PrefsStore store(dir);
        EXPECT_EQ(store.values(), (Values{{"ReachedLevel", 7}}));
        EXPECT_TRUE(store.persistent());
        // Here the file set aside is a copy: prefs.json itself is written again at once with the
        // values that were good.
        EXPECT_EQ(store.setAsidePath(), dir / "prefs.json.corrupt-1");
        EXPECT_EQ(readFile(dir / "prefs.json.corrupt-1"), bytes);
        EXPECT_EQ(prefsLines(), 1u);
        EXPECT_TRUE(Log::contains("WARNING")) << (Log::ring().empty() ? "" : Log::ring().back());
        EXPECT_TRUE(Log::contains("\"isRate\" is not a 32-bit integer"));

        {
            // Written back without the bad value: the next start finds nothing to set aside.
            PrefsStore again(dir);
            EXPECT_EQ(again.values(), (Values{{"ReachedLevel", 7}}));
            EXPECT_TRUE(again.setAsidePath().empty());
            EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt-2"));
        }
        store.setInt("isMutedSound", 1);
        EXPECT_EQ(PrefsStore(dir).values(), (Values{{"ReachedLevel", 7}, {"isMutedSound", 1}}));
        // Later writes must leave the copy as it was.
        EXPECT_EQ(readFile(dir / "prefs.json.corrupt-1"), bytes);
    }
}

TEST_F(PrefsTest, ABadValueWithNoRoomForACopyLeavesTheFileAndKeepsTheRestInMemory) {
    Disk disk;
    const std::string bytes = R"({"ReachedLevel": 7, "isRate": 1e999})";
    disk.seed("/p/prefs.json", bytes);
    // Set before the store is opened, because the copy is made while loading and its creation is
    // the first counted step.
    disk.failAt = 1; // creating the copy
    PrefsStore store("/p", disk);
    // Without a copy, writing would destroy the bad entry for good, so the store keeps to memory
    // and the file stays byte for byte.
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getInt("ReachedLevel"), 7);
    EXPECT_TRUE(Log::contains("no copy of the file can be made"));
    store.setInt("ReachedLevel", 8);
    EXPECT_EQ(disk.content("/p/prefs.json"), bytes);
    EXPECT_EQ(disk.names(), std::vector<std::string>{"/p/prefs.json"});
}

TEST_F(PrefsTest, AStoreThatIsNotARegularFileIsLeftAloneWithoutWaiting) {
    // A FIFO with no writer would block a plain open for ever; a folder cannot be read.
    ASSERT_EQ(::mkfifo((dir / "prefs.json").c_str(), 0600), 0);
    {
        PrefsStore store(dir);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(Log::contains("is not a regular file"));
        // Must neither block on the FIFO nor replace it; the value lives in memory.
        store.setInt("ReachedLevel", 2);
        EXPECT_EQ(store.getInt("ReachedLevel"), 2);
    }
    // Still in place under its own name: such an entry is not set aside either.
    EXPECT_TRUE(fs::is_fifo(dir / "prefs.json"));
    fs::remove(dir / "prefs.json");
    fs::create_directory(dir / "prefs.json");
    Log::clearRing();
    PrefsStore store(dir);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(Log::contains("is not a regular file"));
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json"));
}

TEST_F(PrefsTest, SettingAsideNeverOverwritesAnEarlierOne) {
    writeFile(dir / "prefs.json.corrupt-1", "first");
    writeFile(dir / "prefs.json.corrupt-2", "second");
    writeFile(dir / "prefs.json", "third");
    // Numbers 1 and 2 are taken, so the first free one is 3.
    EXPECT_EQ(PrefsStore(dir).setAsidePath(), dir / "prefs.json.corrupt-3");
    EXPECT_EQ(readFile(dir / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(readFile(dir / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(readFile(dir / "prefs.json.corrupt-3"), "third");
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverOverwritten) {
    Disk disk;
    disk.seed("/p/prefs.json", oldText);
    // A read error says nothing about the content, so the file is neither set aside nor replaced,
    // unlike one that was read and found broken.
    disk.failReads = true;
    PrefsStore store("/p", disk);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(Log::contains("cannot read"));
    store.setInt("ReachedLevel", 7);
    EXPECT_EQ(store.getInt("ReachedLevel"), 7);
    EXPECT_EQ(disk.content("/p/prefs.json"), oldText);
    EXPECT_EQ(disk.names(), std::vector<std::string>{"/p/prefs.json"});
}

TEST_F(PrefsTest, ValuesSurviveReopen) {
    // Covers both ends of int32, the empty key, and keys that need JSON escapes or hold characters
    // outside ASCII.
    const Values values{
        {"ReachedLevel", 30},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"negative", -1},
        {"zero", 0},
        {"", 5},
        {"quote\" and \\ and \n newline", 6},
        {"Tiếng Việt", 7},
    };
    {
        PrefsStore store(dir);
        for (const auto& [k, v] : values) store.setInt(k, v);
        store.setInt("ReachedLevel", 31); // the latest write wins
    }
    PrefsStore again(dir);
    Values want = values;
    want["ReachedLevel"] = 31;
    EXPECT_EQ(again.values(), want);
    // getInt gives 0 both for a stored zero and for an absent key; has() tells them apart.
    EXPECT_TRUE(again.has("zero"));
    EXPECT_FALSE(again.has("absent"));
    EXPECT_EQ(again.getInt("absent"), 0);
    EXPECT_EQ(prefsLines(), 0u);
}

TEST_F(PrefsTest, KeysAreCaseSensitive) {
    {
        PrefsStore store(dir);
        store.setInt("isCheckRate", 1);
        // Two keys that differ in case alone, with different values, must live side by side and
        // come back from the file separately.
        store.setInt("isshowrate", 1);
        store.setInt("isShowRate", 0);
        EXPECT_FALSE(store.has("IsCheckRate"));
        EXPECT_FALSE(store.has("ischeckrate"));
        EXPECT_EQ(store.getInt("ischeckrate"), 0);
    }
    PrefsStore again(dir);
    EXPECT_EQ(again.getInt("isshowrate"), 1);
    EXPECT_EQ(again.getInt("isShowRate"), 0);
    EXPECT_TRUE(again.has("isShowRate"));
    EXPECT_FALSE(again.has("ISSHOWRATE"));
}

TEST_F(PrefsTest, AKeyThatIsNotUtf8IsRefusedAndTheFileStaysReadable) {
    PrefsStore store(dir);
    store.setInt("ok", 1);
    Log::clearRing();
    // The bytes FF and FE cannot occur in UTF-8, and JSON text has to be valid UTF-8. The key is
    // turned down before it reaches memory, so later writes are not spoiled by it.
    store.setInt(std::string("bad\xff\xfe", 5), 2);
    EXPECT_FALSE(store.has(std::string("bad\xff\xfe", 5)));
    EXPECT_TRUE(Log::contains("not valid UTF-8"));
    PrefsStore again(dir);
    EXPECT_TRUE(again.setAsidePath().empty());
    EXPECT_EQ(again.values(), (Values{{"ok", 1}}));
}

TEST_F(PrefsTest, AFolderThatCannotBeMadeLeavesAMemoryStore) {
    writeFile(dir / "file", "x");
    // A folder below a regular file cannot be made by anyone, root included, so this does not
    // depend on who runs the test.
    PrefsStore store(dir / "file" / "sub");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(Log::contains("cannot create folder"));
    store.setInt("ReachedLevel", 2);
    EXPECT_EQ(store.getInt("ReachedLevel"), 2);
}

TEST_F(PrefsTest, TheGameStoreOpensCreatesItsFolderAndPersists) {
    Prefs::setInt("early", 1); // before open: memory only
    EXPECT_EQ(Prefs::getInt("early"), 1);
    EXPECT_TRUE(Log::contains("no store open"));

    const fs::path folder = dir / "deep" / "snapfit";
    ASSERT_TRUE(Prefs::open(folder));
    EXPECT_TRUE(Prefs::isOpen());
    // Values set before opening are not carried into the opened store.
    EXPECT_FALSE(Prefs::has("early"));
    Prefs::setInt("ReachedLevel", 12);
    EXPECT_EQ(PrefsStore(folder).getInt("ReachedLevel"), 12); // on disk at once
    Prefs::close();
    EXPECT_FALSE(Prefs::isOpen());
    EXPECT_FALSE(Prefs::has("ReachedLevel"));

    ASSERT_TRUE(Prefs::open(folder));
    EXPECT_TRUE(Prefs::has("ReachedLevel"));
    EXPECT_EQ(Prefs::getInt("ReachedLevel"), 12);
}

TEST_F(PrefsTest, DefaultFolderFollowsTheDataHome) {
    // Copies the text, because the pointer from getenv may no longer hold after setenv changes the
    // variable.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        fs::path want;
    };
    // An absolute XDG_DATA_HOME wins. A relative, empty or unset one falls back to .local/share
    // under HOME, and with neither variable the result is an empty path. A null pointer here means
    // unset, which is not the same as "".
    const Case cases[] = {
        {"/data", "/home/a", "/data/snapfit"},
        {"relative/data", "/home/a", "/home/a/.local/share/snapfit"},
        {"", "/home/a", "/home/a/.local/share/snapfit"},
        {nullptr, "/home/a", "/home/a/.local/share/snapfit"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        EXPECT_EQ(Prefs::defaultFolder(), c.want) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment is shared by the whole process, so the old values are put back, including
    // the state of being unset.
    if (xdg) ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (home) ::setenv("HOME", home->c_str(), 1);
    else ::unsetenv("HOME");
}

TEST_F(PrefsTest, InTheBackgroundChangesReachTheDiskInOrderAndFlushAndCloseWaitForThem) {
    {
        PrefsStore store(dir);
        store.writeInBackground();
        for (std::int32_t i = 1; i <= 200; ++i) {
            store.setInt("a", i);
            store.setInt("b", i);
        }
        EXPECT_EQ(store.getInt("a"), 200) << "memory has it at once";
        // Waits for the writer, so the file read next must already hold the last of the 400
        // changes.
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(PrefsStore(dir).values(), (Values{{"a", 200}, {"b", 200}}));
        store.setInt("c", 7); // left to the destructor
    }
    // "c" was not flushed by hand; it is here because the destructor waits for the writer before
    // the store is gone.
    EXPECT_EQ(PrefsStore(dir).values(), (Values{{"a", 200}, {"b", 200}, {"c", 7}}));
    EXPECT_EQ(prefsLines(), 0u);
}

TEST_F(PrefsTest, InTheBackgroundAFailedWriteIsLoggedByTheCallerOnceAndWrittenAgainByFlush) {
    Disk disk;
    disk.seed("/p/prefs.json", oldText);
    PrefsStore store("/p", disk);
    store.writeInBackground();
    Log::clearRing();
    // Set before the change hands work to the writer thread: Disk has no lock of its own, so the
    // test touches it again after flush has returned.
    disk.failAt = 1; // the next write's first step
    store.setInt("ReachedLevel", 4);
    EXPECT_TRUE(store.flush()) << "the disk is well again: written here";
    EXPECT_TRUE(store.saved());
    // The retry inside flush must not add a second line for the same failure.
    EXPECT_EQ(prefsLines(), 1u);
    EXPECT_TRUE(Log::contains("could not save"));
    EXPECT_EQ(PrefsStore("/p", disk).values(), newValues);
}
