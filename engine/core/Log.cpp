#include "engine/core/Log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace eng {
namespace {
struct LogState {
    std::deque<std::string> ring;
    std::ofstream file;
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
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush(); // a crash must not eat the last lines
    }
    s.ring.emplace_back(line);
    if (s.ring.size() > Log::ringCapacity) s.ring.pop_front();
}

bool Log::openFile(const std::string& path) {
    auto& s = state();
    s.file.close();
    s.file.clear();
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}
void Log::closeFile() { state().file.close(); }
void Log::setStdout(bool on) { state().toStdout = on; }
bool Log::stdoutEnabled() { return state().toStdout; }
const std::deque<std::string>& Log::ring() { return state().ring; }

std::vector<std::string> Log::recent(std::size_t n) {
    const auto& r = state().ring;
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
        case '\\': out += "\\\\"; break;
        default:
            if (ch < 0x20 || ch == 0x7f) {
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
