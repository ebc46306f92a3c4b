/*
 * Works out a sound's channels, sample rate and length from parts of its file, without decoding
 * samples. loadAudioClip picks the WAV or OGG reader by the first four bytes and decides on
 * streaming once the length is known. The WAV reader walks the chunks until it meets the samples;
 * the OGG reader takes the layout from the first page and the length from the last. Both return
 * false after putting a message in error, and the half-filled clip is then dropped. Reads go
 * through FileBytes, which keeps them within the size measured at open.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/core/Log.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace eng {
namespace {

// Longer than this and the mixer streams the clip instead of decoding it whole.
constexpr double streamAfterSeconds = 8.0;

using Bytes = std::vector<unsigned char>;

// Built byte by byte, so neither the host's byte order nor alignment matters: 0x44 0xAC gives
// 44100. The caller makes sure that the bytes are there.
std::uint32_t le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would reach
// the sign bit when shifted by 24.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p) {
    return static_cast<std::uint64_t>(le32(p)) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

// A view of the file that reads only its head and its tail: an OGG's length sits in its last page.
class FileBytes {
public:
    bool open(const std::string& path) {
        in_.open(path, std::ios::binary);
        if (!in_) return false;
        in_.seekg(0, std::ios::end);
        const std::streamoff end = in_.tellg();
        if (end < 0) return false;
        size_ = static_cast<std::uint64_t>(end);
        return true;
    }
    std::uint64_t size() const { return size_; }
    // Up to n bytes from offset; fewer at the end of the file.
    Bytes read(std::uint64_t offset, std::uint64_t n) {
        Bytes out;
        if (offset >= size_) return out;
        // Written as a subtraction because offset + n could wrap; the check above keeps size_ -
        // offset above zero.
        if (n > size_ - offset) n = size_ - offset;
        out.resize(static_cast<std::size_t>(n));
        // A short read leaves the stream failed, and a seek on a failed stream does nothing.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
        // Cut to what really arrived, so callers detect truncation by the size of the result
        // alone.
        out.resize(static_cast<std::size_t>(in_.gcount()));
        return out;
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

void fail(std::string& error, const std::string& path, const std::string& why) {
    error = Log::escape(path) + ": " + why;
}

// --- WAV ---------------------------------------------------------------------------------

// Both formats state these in their headers, and a clip without them has no length.
bool checkLayout(std::uint32_t channels, std::uint32_t rate, const std::string& path, std::string& error) {
    if (channels == 0) {
        fail(error, path, "zero channels");
        return false;
    }
    if (rate == 0) {
        fail(error, path, "zero sample rate");
        return false;
    }
    return true;
}

// Needs the fmt chunk before the data chunk and skips chunks of other kinds. Each pass moves at
// least 8 bytes on, so a file without a data chunk ends the loop with a short read.
bool readWav(FileBytes& file, const std::string& path, AudioClip& clip, std::string& error) {
    const Bytes head = file.read(0, 12);
    if (head.size() < 12 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) {
        fail(error, path, "not a WAVE file");
        return false;
    }
    std::uint64_t pos = 12;
    bool haveFormat = false;
    std::uint32_t blockAlign = 0;
    while (true) {
        const Bytes chunk = file.read(pos, 8);
        if (chunk.size() < 8) {
            fail(error, path, haveFormat ? "truncated: no data chunk" : "truncated: no fmt chunk");
            return false;
        }
        const std::uint32_t chunkSize = le32(chunk.data() + 4);
        // 64 bits wide, so adding a chunk size near 4 GiB cannot wrap and send the walk backwards.
        const std::uint64_t body = pos + 8;
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            if (chunkSize < 16) {
                fail(error, path, "fmt chunk too short");
                return false;
            }
            const Bytes fmt = file.read(body, 16);
            if (fmt.size() < 16) {
                fail(error, path, "truncated in the fmt chunk");
                return false;
            }
            const std::uint32_t format = le16(fmt.data());
            const std::uint32_t channels = le16(fmt.data() + 2);
            const std::uint32_t rate = le32(fmt.data() + 4);
            blockAlign = le16(fmt.data() + 12);
            const std::uint32_t bits = le16(fmt.data() + 14);
            // 0xFFFE (extensible) is accepted: its sample layout is still told by the fields above.
            if (format != 1 && format != 0xFFFE) {
                fail(error, path, "unsupported WAV encoding " + std::to_string(format) + " (PCM only)");
                return false;
            }
            if (bits != 8 && bits != 16) {
                fail(error, path, "unsupported " + std::to_string(bits) + "-bit samples (8 or 16 only)");
                return false;
            }
            if (!checkLayout(channels, rate, path, error)) return false;
            // Channels are above zero and bits are 8 or 16 by now, so a match also proves
            // blockAlign nonzero for the division in the data branch. 16-bit stereo gives 2 * 16 /
            // 8 = 4.
            if (blockAlign != channels * bits / 8) {
                fail(error, path, "block size does not match channels and sample size");
                return false;
            }
            clip.channels = static_cast<int>(channels);
            clip.sampleRate = static_cast<int>(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat) {
                fail(error, path, "data chunk before the fmt chunk");
                return false;
            }
            if (body + chunkSize > file.size()) {
                fail(error, path, "truncated: data chunk holds " + std::to_string(chunkSize) + " bytes, file has " +
                                      std::to_string(file.size() - body));
                return false;
            }
            // Whole division drops an incomplete last frame. 176400 bytes at 4 per frame are 44100
            // frames, which is 1 second at 44100 Hz.
            const std::uint64_t frames = chunkSize / blockAlign;
            clip.duration = static_cast<double>(frames) / clip.sampleRate;
            return true;
        }
        // Chunks are padded to an even length.
        pos = body + chunkSize + (chunkSize & 1u);
    }
}

// --- OGG Vorbis --------------------------------------------------------------------------

constexpr std::size_t pageHeaderSize = 27;

// Entry i is the remainder of byte i after eight shifts, top bit first. For i = 1 the bit reaches
// the top after seven shifts, and the eighth leaves 0x04c11db7.
std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
        t[i] = r;
    }
    return t;
}

// The page checksum is computed with its own field (bytes 22..25) read as zero.
std::uint32_t pageCrc(const unsigned char* p, std::size_t n) {
    // Built on the first call and shared by later ones.
    static const std::array<std::uint32_t, 256> table = makeCrcTable();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : p[i];
        // Ogg's checksum takes the high bit first, starts at zero and has no final inversion, so a
        // common zlib-style CRC-32 would not match it.
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xffu];
    }
    return crc;
}

// The header fields the OGG reader needs, plus the two lengths that together tell where the page
// ends.
struct Page {
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t headerLength = 0; // header plus segment table
    std::size_t bodyLength = 0;
};

// A whole, checksummed page starting at buf[at], or nothing.
std::optional<Page> pageAt(const Bytes& buf, std::size_t at) {
    if (at + pageHeaderSize > buf.size()) return std::nullopt;
    const unsigned char* p = buf.data() + at;
    // Byte 4 is the page format's version, and only 0 is understood.
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return std::nullopt;
    Page page;
    page.flags = p[5];
    page.granule = le64(p + 6);
    page.serial = le32(p + 14);
    const std::size_t segments = p[26];
    page.headerLength = pageHeaderSize + segments;
    if (at + page.headerLength > buf.size()) return std::nullopt;
    // The body length is not stored; it is the sum of the segment table. Entries 255, 255 and 10
    // make 520 bytes.
    for (std::size_t i = 0; i < segments; ++i) page.bodyLength += p[pageHeaderSize + i];
    const std::size_t total = page.headerLength + page.bodyLength;
    if (at + total > buf.size()) return std::nullopt;
    // Comes last because it reads the whole page, which the bounds checks above have shown to be
    // inside buf. It also weeds out an "OggS" that merely occurs within sound data.
    if (pageCrc(p, total) != le32(p + 22)) return std::nullopt;
    return page;
}

bool readOgg(FileBytes& file, const std::string& path, AudioClip& clip, std::string& error) {
    // The identification header is the whole first page: 27 + 1 segment byte + 30 bytes.
    const Bytes head = file.read(0, pageHeaderSize + 255 + 255);
    const std::optional<Page> first = pageAt(head, 0);
    if (!first) {
        fail(error, path, head.size() < pageHeaderSize + 1 ? "truncated OGG header" : "damaged first OGG page");
        return false;
    }
    if (!(first->flags & 0x02)) {
        fail(error, path, "first OGG page does not begin a stream");
        return false;
    }
    const unsigned char* id = head.data() + first->headerLength;
    // The length test must stay first: it covers the reads below up to id[29].
    if (first->bodyLength < 30 || id[0] != 0x01 || std::memcmp(id + 1, "vorbis", 6) != 0) {
        fail(error, path, "not an OGG Vorbis stream");
        return false;
    }
    const std::uint32_t version = le32(id + 7);
    const std::uint32_t channels = id[11];
    const std::uint32_t rate = le32(id + 12);
    if (version != 0) {
        fail(error, path, "unsupported Vorbis version " + std::to_string(version));
        return false;
    }
    if (!checkLayout(channels, rate, path, error)) return false;
    // The framing bit that closes a Vorbis header packet has to be set.
    if (!(id[29] & 0x01)) {
        fail(error, path, "damaged Vorbis identification header");
        return false;
    }
    clip.channels = static_cast<int>(channels);
    clip.sampleRate = static_cast<int>(rate);

    // The last page of the stream carries the end flag and the final sample position.
    // A page is at most 27 + 255 + 255 * 255 bytes, so the tail holds at least one whole page.
    constexpr std::uint64_t maxPage = pageHeaderSize + 255 + 255 * 255;
    // maxPage is 65307, so a file of 200000 bytes is read from 69386 on, and one of up to 130614
    // bytes is read whole.
    const std::uint64_t tailStart = file.size() > 2 * maxPage ? file.size() - 2 * maxPage : 0;
    const Bytes tail = file.read(tailStart, file.size() - tailStart);
    // Walks backwards from the last offset where a page header still fits. The decrement sits in
    // the condition because at is unsigned: with 100 bytes the first offset tried is 73, the last
    // is 0, and a tail under 27 bytes gives no pass.
    for (std::size_t at = tail.size() >= pageHeaderSize ? tail.size() - pageHeaderSize + 1 : 0; at-- > 0;) {
        if (tail[at] != 'O') continue;
        const std::optional<Page> page = pageAt(tail, at);
        // Chance matches and pages of other streams are passed over. The first page of our own
        // stream met from the back decides the result, since earlier ones cannot be its last.
        if (!page || page->serial != first->serial) continue;
        // Only a page that ends exactly at the end of the file closes the stream.
        if (at + page->headerLength + page->bodyLength != tail.size() || !(page->flags & 0x04)) break;
        // All ones marks a page on which no packet ends; taken as a number it would give an absurd
        // length.
        if (page->granule == ~std::uint64_t{0}) {
            fail(error, path, "last OGG page has no sample position");
            return false;
        }
        // For Vorbis the position counts samples per channel, so channels play no part: 441000 at
        // 44100 Hz is 10 seconds.
        clip.duration = static_cast<double>(page->granule) / rate;
        return true;
    }
    fail(error, path, "truncated: the OGG stream has no end page");
    return false;
}

} // namespace

std::shared_ptr<AudioClip> loadAudioClip(const std::string& path, std::string& error) {
    // A message left from an earlier load must not survive a successful one.
    error.clear();
    FileBytes file;
    if (!file.open(path)) {
        fail(error, path, "cannot open");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    // The asset cache names clips by their path under the assets folder; alone, the file name will do.
    clip->name = std::filesystem::path(path).filename().string();
    // The content decides the format, so a wrong file extension does no harm.
    const Bytes magic = file.read(0, 4);
    bool ok = false;
    if (magic.size() < 4) {
        fail(error, path, file.size() == 0 ? "empty file" : "truncated: too short for a sound file");
    } else if (std::memcmp(magic.data(), "RIFF", 4) == 0) {
        ok = readWav(file, path, *clip, error);
    } else if (std::memcmp(magic.data(), "OggS", 4) == 0) {
        ok = readOgg(file, path, *clip, error);
    } else {
        fail(error, path, "not a WAV or OGG file");
    }
    if (!ok) return nullptr;
    // A clip of exactly 8 seconds is still decoded whole.
    clip->streamed = clip->duration > streamAfterSeconds;
    return clip;
}

} // namespace eng
