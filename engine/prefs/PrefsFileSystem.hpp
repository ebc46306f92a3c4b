#pragma once
// The file operations the preference store needs, behind an interface so tests can make any
// step fail or stop dead (a crash) and check what is left on disk.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class PrefsFileSystem {
public:
    // A file open for writing. Bytes reach the OS at flush() and the disk at sync().
    class File {
    public:
        virtual ~File() = default;
        virtual bool write(std::string_view bytes) = 0;
        virtual bool flush() = 0;
        virtual bool sync() = 0;
        virtual bool close() = 0;
    };

    enum class ReadStatus { Ok, Missing, TooLarge, NotAFile, Failed };

    virtual ~PrefsFileSystem() = default;

    // Creates the folder and its parents; true when it exists afterwards.
    virtual bool makeFolder(const std::filesystem::path& folder) = 0;
    virtual bool exists(const std::filesystem::path& file) = 0;
    // Reads a whole regular file of at most maxBytes; never waits on a FIFO or a device.
    virtual ReadStatus read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) = 0;
    // Creates or truncates a file; null on failure.
    virtual std::unique_ptr<File> create(const std::filesystem::path& file) = 0;
    // Replaces `to` with `from` in one step.
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes the folder's entries (a rename, a new name) durable.
    virtual bool syncFolder(const std::filesystem::path& folder) = 0;
    virtual bool remove(const std::filesystem::path& file) = 0;

    // The operating system's files.
    static PrefsFileSystem& real();
};

} // namespace eng
