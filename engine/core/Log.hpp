#pragma once
// The debug log: plain lines to stdout, to an optional file and to an in-memory
// ring that tests and the in-game console read.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void log(std::string_view line);

class Log {
public:
    // Lines go to this file as well (truncated at open). False when it cannot be opened.
    static bool openFile(const std::string& path);
    // True while a file is open and every line so far reached it.
    static bool fileWritable();
    // False when some line did not reach the file (or none was open: true).
    static bool closeFile();
    static void setStdout(bool on);
    static bool stdoutEnabled();

    static const std::deque<std::string>& ring();
    static std::vector<std::string> recent(std::size_t n);
    static void clearRing();
    static bool contains(std::string_view text); // any line in the ring holds it
    static std::size_t count(std::string_view line); // lines in the ring equal to it
    static std::uint64_t totalLines();
    static constexpr std::size_t ringCapacity = 4096;

    // Text that came from outside (messages, typed input, file names) with control
    // characters shown as \n, \t, \xHH so a line stays one line and cannot drive a terminal.
    static std::string escape(std::string_view outside);
};

} // namespace eng
