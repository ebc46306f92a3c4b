// The store under real kills: a child process writes the store as fast as it can and is
// killed (SIGKILL) at a random moment once it has opened it, hundreds of times; after each
// kill the store must open whole, with the values of one of the writes, never older than the
// last one seen.
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kills = 300;

// Writes "n" then "m", each with its own whole-file write, one more each round, until killed;
// a round cut short by the last kill is finished first. A byte on `ready` says the store is
// open (and its writer started): a loaded machine, or a sanitizer, can make that take longer
// than the kills' whole window, and then every kill would land before the first write.
[[noreturn]] void writeForever(const fs::path& dir, bool background, int ready) {
    eng::Log::setStdout(false);
    eng::PrefsStore store(dir);
    if (background) store.writeInBackground();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
    for (std::int32_t n = store.getInt("m") + 1;; ++n) {
        store.setInt("n", n);
        store.setInt("m", n);
        // A game changes a value now and then: the writer is not starved of its lock.
        if (background) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

// Kills a writer `times` times (its writes in the background or not) and checks every load.
void killWhileWriting(int times, bool background) {
    const fs::path dir = fs::temp_directory_path() / ("snapfit-kill-" + std::to_string(::getpid()) + (background ? "-bg" : ""));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 rng(20251224);
    std::uniform_int_distribution<int> wait(0, 4000); // microseconds
    std::int32_t seen = 0;
    int writesSeen = 0;
    for (int i = 0; i < times; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(dir, background, ready[1]);
        ::close(ready[1]);
        pollfd started{ready[0], POLLIN, 0};
        char byte = 0;
        const bool opened = ::poll(&started, 1, 30000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (!opened) ::kill(child, SIGKILL);
        ASSERT_TRUE(opened) << "the writer did not open the store";
        std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        eng::Log::clearRing();
        eng::PrefsStore store(dir);
        ASSERT_TRUE(store.setAsidePath().empty()) << "a kill left a file the store could not read";
        ASSERT_TRUE(store.persistent());
        const std::int32_t n = store.getInt("n"), m = store.getInt("m");
        // Between the two writes of a round "n" is one ahead; otherwise they agree.
        ASSERT_TRUE(n == m || n == m + 1) << "n " << n << ", m " << m;
        ASSERT_GE(m, seen) << "a value that was on disk went back";
        writesSeen += n > seen;
        seen = m;
    }
    EXPECT_GT(writesSeen, times / 10) << "the kills must land while writing, not before the first write";
    fs::remove_all(dir);
}

} // namespace

TEST(PrefsKill, EveryLoadAfterAKillGivesTheOldOrTheNewValues) { killWhileWriting(kills, false); }

// Written by the store's own thread: the same, in the same order.
TEST(PrefsKill, EveryLoadAfterAKillOfABackgroundWriterGivesTheOldOrTheNewValues) { killWhileWriting(kills / 3, true); }
