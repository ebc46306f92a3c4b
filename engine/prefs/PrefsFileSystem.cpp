/*
 * Does the store's file work with POSIX calls, which give it fsync and open flags that standard
 * streams lack. A save goes create, write, flush, sync, close, then rename and syncFolder;
 * failures of the system calls come back as return values. The file system object has no state of
 * its own, so the store's writing thread and its caller can share it.
 */
#include "engine/prefs/PrefsFileSystem.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace eng {
namespace {

// Retries the calls a signal may interrupt.
template <class F> auto retry(F&& f) {
    decltype(f()) r;
    do r = f();
    while (r < 0 && errno == EINTR);
    return r;
}

class PosixFile final : public PrefsFileSystem::File {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override {
        // Reached with an open descriptor when an earlier step failed and the caller's && chain
        // stopped before close().
        if (fd_ >= 0) ::close(fd_);
    }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    // Held until flush, like a stdio buffer: a crash before it leaves the file empty.
    bool write(std::string_view bytes) override {
        if (fd_ < 0) return false;
        pending_.append(bytes);
        return true;
    }
    bool flush() override {
        if (fd_ < 0) return false;
        std::size_t done = 0;
        while (done < pending_.size()) {
            // The system may take fewer bytes than offered: of 10000, a first call taking 4096
            // leaves 5904 for the next, starting at offset 4096.
            const ssize_t n = retry([&] { return ::write(fd_, pending_.data() + done, pending_.size() - done); });
            if (n <= 0) return false; // disk full shows up here or at sync
            done += static_cast<std::size_t>(n);
        }
        pending_.clear();
        return true;
    }
    bool sync() override { return fd_ >= 0 && retry([&] { return ::fsync(fd_); }) == 0; }
    bool close() override {
        if (fd_ < 0) return false;
        const int fd = fd_;
        // Cleared before closing, so the destructor cannot close a number that may by then belong
        // to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
    std::string pending_;
};

class PosixFileSystem final : public PrefsFileSystem {
public:
    bool makeFolder(const std::filesystem::path& folder) override {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // create_directories returns false for a folder that already exists, so its result cannot
        // decide.
        return std::filesystem::is_directory(folder, ec);
    }

    bool exists(const std::filesystem::path& file) override {
        struct stat st {};
        // lstat does not follow links, so a dangling link still counts as a name in use.
        return ::lstat(file.c_str(), &st) == 0;
    }

    ReadStatus read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) override {
        out.clear();
        // Non-blocking, so a FIFO opens at once and is refused by the check below.
        const int fd = retry([&] { return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
        // Only Missing lets the store start empty and write here; a permission error must stay
        // Failed, or the next save would replace the file.
        if (fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return ReadStatus::NotAFile;
        }
        ReadStatus status = ReadStatus::Ok;
        char buf[4096];
        for (;;) {
            const ssize_t n = retry([&] { return ::read(fd, buf, sizeof buf); });
            if (n < 0) {
                status = ReadStatus::Failed;
                break;
            }
            if (n == 0) break;
            // Checked before appending, so `out` never exceeds the limit: with 1048576, 256 full
            // buffers pass and one more byte is TooLarge.
            if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
                status = ReadStatus::TooLarge;
                break;
            }
            out.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return status;
    }

    std::unique_ptr<File> create(const std::filesystem::path& file) override {
        // With O_NONBLOCK, a FIFO without a reader fails at once instead of hanging the save.
        const int fd = retry([&] { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644); });
        if (fd < 0) return nullptr;
        return std::make_unique<PosixFile>(fd);
    }

    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    bool syncFolder(const std::filesystem::path& folder) override {
        const int fd = retry([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
        if (fd < 0) return false;
        const bool ok = retry([&] { return ::fsync(fd); }) == 0;
        ::close(fd);
        return ok;
    }

    bool remove(const std::filesystem::path& file) override { return ::unlink(file.c_str()) == 0; }
};

} // namespace

PrefsFileSystem& PrefsFileSystem::real() {
    static PosixFileSystem fs;
    return fs;
}

} // namespace eng
