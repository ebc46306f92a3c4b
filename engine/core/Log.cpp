/*
 * Sends each logged line to stdout when enabled, to an open file that has not failed, and to a
 * ring in memory that the query functions read. All of it shares one process-wide state, reached
 * without a lock, so calls must not overlap between threads. A failed file write stops further
 * file output but not the other two, and a broken contract is logged here before the process
 * aborts.
 */
#include "engine/core/Log.hpp"

#include "engine/core/Contract.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace eng {
namespace {
struct LogState {
    std::deque<std::string> ring;
    std::FILE* file = nullptr;
    bool fileFailed = false;
    bool toStdout = true;
    std::uint64_t total = 0;
};
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void log(std::string_view line) {
    auto& s = state();
    ++s.total;
    if (s.toStdout) std::cout << line << '\n';
    if (s.file && !s.fileFailed) {
        // Flushed at once: a crash must not eat the last lines.
        const bool ok = std::fwrite(line.data(), 1, line.size(), s.file) == line.size() && std::fputc('\n', s.file) != EOF &&
                        std::fflush(s.file) == 0;
        // The flag lasts until the file is closed or another is opened, so one failed line makes
        // closeFile() return false.
        if (!ok) s.fileFailed = true; // a full disk: stop trying, the caller can ask fileWritable()
    }
    s.ring.emplace_back(line);
    // One line is added per call, so dropping one is enough to hold the capacity.
    if (s.ring.size() > Log::ringCapacity) s.ring.pop_front();
}

bool Log::openFile(const std::string& path) {
    // The old file is closed before the new one is tried, so after a false return no file is open
    // at all.
    closeFile();
    // Non-blocking, so a FIFO nobody reads is refused at once instead of hanging the start.
    int fd = -1;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    // Blocking mode is restored for the writes; otherwise a full pipe would fail a write and log()
    // would give up on the file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto& s = state();
    s.file = ::fdopen(fd, "w");
    if (!s.file) {
        ::close(fd);
        return false;
    }
    s.fileFailed = false;
    return true;
}
bool Log::fileWritable() { return state().file && !state().fileFailed; }
bool Log::closeFile() {
    auto& s = state();
    if (!s.file) return true;
    // fclose stands first so that the file is closed even when an earlier write failed.
    const bool ok = std::fclose(s.file) == 0 && !s.fileFailed;
    s.file = nullptr;
    s.fileFailed = false;
    return ok;
}
void Log::setStdout(bool on) { state().toStdout = on; }
bool Log::stdoutEnabled() { return state().toStdout; }
const std::deque<std::string>& Log::ring() { return state().ring; }

std::vector<std::string> Log::recent(std::size_t n) {
    const auto& r = state().ring;
    // With 10 lines and n = 3 this starts at 7; an n beyond the size starts at 0 and returns the
    // whole ring.
    const std::size_t from = r.size() > n ? r.size() - n : 0;
    return {r.begin() + static_cast<std::ptrdiff_t>(from), r.end()};
}

void Log::clearRing() { state().ring.clear(); }

bool Log::contains(std::string_view text) {
    for (const auto& l : state().ring)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::size_t Log::count(std::string_view line) {
    std::size_t n = 0;
    for (const auto& l : state().ring)
        if (l == line) ++n;
    return n;
}

std::uint64_t Log::totalLines() { return state().total; }

std::string Log::escape(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (unsigned char ch : in) {
        switch (ch) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // Doubled so that a backslash in the input cannot be mistaken for the start of an escape.
        case '\\': out += "\\\\"; break;
        default:
            if (ch < 0x20 || ch == 0x7f) {
                // Room for the backslash, x, two hex digits and the terminator: byte 0x1b becomes
                // \x1b. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text whole.
                char buf[5];
                std::snprintf(buf, sizeof buf, "\\x%02x", ch);
                out += buf;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    return out;
}

} // namespace eng

namespace eng::detail {

void contractBroken(const char* what, const char* file, int line) {
    const std::string message = std::string("contract broken: ") + what + " (" + file + ":" + std::to_string(line) + ")";
    log(message);
    std::fputs((message + "\n").c_str(), stderr);
    std::abort();
}

} // namespace eng::detail
