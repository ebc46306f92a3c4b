/*
 * Tests clip loading, the virtual sound clock, backend installation and AudioSource without
 * needing a sound device. WAV and OGG images are built byte by byte, written to a temporary
 * directory and given to loadAudioClip, so a header field or a kind of damage can be varied by
 * itself. Playback tests mostly use clips that are just a name and a length, move time by hand in
 * small steps and ask the virtual backend what still plays. The installed backend, clip cache,
 * asset root and game clock outlive a single test, so tests that depend on them set them up first.
 */
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/VirtualAudio.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian, as WAV and OGG store their numbers. Bits above the low 16 are dropped: 0x12345
// goes out as 45 23.
void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void put64(Bytes& b, std::uint64_t v) {
    put32(b, static_cast<std::uint32_t>(v));
    put32(b, static_cast<std::uint32_t>(v >> 32));
}
void putText(Bytes& b, const char* s) {
    for (; *s; ++s) b.push_back(static_cast<unsigned char>(*s));
}

// The defaults describe a valid 16-bit mono PCM file with no samples; a test names just the fields
// it wants to differ.
struct WavFixture {
    std::uint32_t format = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t bits = 16;
    std::uint32_t frames = 0;
    std::uint32_t oddChunk = 0;    // size of an odd-sized LIST chunk placed before the data
    std::int64_t dataShortBy = 0;  // bytes left off the end of the data
    bool writeData = true;
};

Bytes makeWav(const WavFixture& w) {
    // Bytes in one frame, one sample for each channel: 2 channels at 16 bits give 4. Zero channels
    // give 0, so that fixture also gets an empty data chunk.
    const std::uint32_t block = w.channels * w.bits / 8;
    const std::uint32_t dataSize = w.frames * block;
    Bytes b;
    putText(b, "RIFF");
    put32(b, 0); // patched below
    putText(b, "WAVE");
    putText(b, "fmt ");
    put32(b, 16);
    put16(b, w.format);
    put16(b, w.channels);
    put32(b, w.rate);
    put32(b, w.rate * block);
    put16(b, block);
    put16(b, w.bits);
    if (w.oddChunk) {
        putText(b, "LIST");
        put32(b, w.oddChunk);
        // RIFF chunks start on even offsets: the size field keeps the odd length, and a pad byte
        // not counted in it follows. With oddChunk 13, 14 bytes are written, and a reader that
        // skips just 13 lands one byte before the data chunk.
        b.insert(b.end(), w.oddChunk + (w.oddChunk & 1u), 'x');
    }
    if (w.writeData) {
        putText(b, "data");
        put32(b, dataSize);
        for (std::uint32_t i = 0; i < dataSize; ++i) b.push_back(static_cast<unsigned char>(i * 7));
        // The cut comes after the size field was written, so the header promises more data than is
        // there.
        b.resize(b.size() - static_cast<std::size_t>(w.dataShortBy));
    }
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together. It is taken
    // from the final length, so a cut file is inconsistent in its data chunk alone.
    const auto riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(riff >> (8 * i));
    return b;
}

// The page checksum, written out independently of the loader's.
std::uint32_t crc(const Bytes& data) {
    // OGG's CRC-32 starts at zero, feeds each byte in at the top and applies no final inversion,
    // unlike the one used by zip and PNG.
    std::uint32_t c = 0;
    for (unsigned char byte : data) {
        c ^= static_cast<std::uint32_t>(byte) << 24;
        for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04c11db7u : c << 1;
    }
    return c;
}

Bytes oggPage(std::uint8_t flags, std::uint64_t granule, std::uint32_t seq, const Bytes& packet,
              std::uint32_t serial = 0x5eed) {
    // A packet's length is the sum of its lacing values, and a value below 255 ends it: 600 bytes
    // become 255, 255, 90. An exact multiple needs a closing zero, so 255 bytes become 255, 0.
    Bytes lacing(packet.size() / 255 + 1, 255);
    lacing.back() = static_cast<unsigned char>(packet.size() % 255);
    Bytes p{'O', 'g', 'g', 'S', 0, flags}; // magic, version 0, flags
    put64(p, granule);
    put32(p, serial);
    put32(p, seq);
    put32(p, 0); // checksum, filled in below
    p.insert(p.end(), static_cast<unsigned char>(lacing.size()));
    p.insert(p.end(), lacing.begin(), lacing.end());
    p.insert(p.end(), packet.begin(), packet.end());
    // The checksum covers the whole page with its own field still zero, so it is computed after
    // everything else is in place and before the field is filled. That field starts at byte 22: 4
    // magic, 1 version, 1 flags, 8 granule, 4 serial, 4 sequence.
    const std::uint32_t c = crc(p);
    for (int i = 0; i < 4; ++i) p[22 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(c >> (8 * i));
    return p;
}

struct OggFixture {
    std::uint32_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint64_t samples = 88200;
    const char* magic = "vorbis";
    bool endFlag = true;
};

// Builds four pages: identification, comments, audio, and a last page whose granule position is
// the total sample count. Just the identification packet has real content; the rest is filler, so
// the result serves for reading length and format but could not be decoded.
Bytes makeOgg(const OggFixture& o) {
    Bytes id;
    id.push_back(0x01);
    putText(id, o.magic);
    put32(id, 0);
    id.push_back(static_cast<unsigned char>(o.channels));
    put32(id, o.rate);
    put32(id, 0);
    put32(id, 64000);
    put32(id, 0);
    id.push_back(0xb8);
    id.push_back(0x01);
    Bytes file = oggPage(0x02, 0, 0, id);
    Bytes comments(40, 'c');
    for (unsigned char c : oggPage(0, 0, 1, comments)) file.push_back(c);
    Bytes audio(600, 'a');
    for (unsigned char c : oggPage(0, o.samples / 2, 2, audio)) file.push_back(c);
    // A page-like run of bytes inside the last page must not be taken for a page.
    Bytes last(300, 'z');
    const char fake[] = "OggS";
    // Four bytes are copied, leaving out the string's terminating zero. A loader that searches
    // backwards for the page magic meets this one first, with filler where the granule position
    // should be.
    std::copy(fake, fake + 4, last.begin() + 100);
    for (unsigned char c : oggPage(o.endFlag ? 0x04 : 0x00, o.samples, 3, last)) file.push_back(c);
    return file;
}

// Owns a scratch directory for one test. Create it while a test is running: the directory name
// uses the current test's name, and current_test_info() is null at other times.
struct TempDir {
    fs::path dir;
    TempDir() {
        dir = fs::temp_directory_path() /
              ("snapfit_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of a run that ended before its destructor ran would otherwise mix with the new
        // files.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const Bytes& bytes) const {
        const fs::path p = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the path.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
};

// --- loading --------------------------------------------------------------------------------

TEST(AudioClipLoad, DurationRateAndChannelsFromTheHeaderOnly) {
    struct Case {
        const char* name;
        Bytes bytes;
        double duration;
        int rate;
        int channels;
        bool streamed;
    };
    // Durations are frames over rate: 11025 / 22050 = 0.5 and 661500 / 22050 = 30. long.wav holds
    // 9000 data bytes, fewer than mono16.wav with 22050, yet it is the one expected to stream, so
    // length in seconds counts here and not file size.
    const Case cases[] = {
        {"mono16.wav", makeWav({.frames = 11025}), 0.5, 22050, 1, false},
        {"stereo8.wav", makeWav({.channels = 2, .rate = 8000, .bits = 8, .frames = 4000}), 0.5, 8000, 2, false},
        {"oddchunk.wav", makeWav({.channels = 2, .rate = 44100, .frames = 4410, .oddChunk = 13}), 0.1, 44100, 2, false},
        {"long.wav", makeWav({.rate = 1000, .bits = 8, .frames = 9000}), 9.0, 1000, 1, true},
        {"short.ogg", makeOgg({}), 2.0, 44100, 2, false},
        {"music.ogg", makeOgg({.channels = 1, .rate = 22050, .samples = 22050u * 30}), 30.0, 22050, 1, true},
    };
    TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = loadAudioClip(tmp.write(c.name, c.bytes), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_NEAR(clip->duration, c.duration, 1e-9);
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->streamed, c.streamed);
        EXPECT_EQ(clip->name, c.name);
    }
}

TEST(AudioClipLoad, BadFilesFailWithAMessageNamingTheFile) {
    Bytes ogg = makeOgg({});
    Bytes badCrc = ogg;
    // Byte 40 is the low byte of the sample rate: 28 bytes of page header and lacing, then 12 into
    // the packet. Flipping it turns 44100 into 44219, still a plausible rate, so the checksum is
    // what has to catch it.
    badCrc[40] ^= 0xff; // inside the first page
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    };
    // float.wav keeps 16 bits so that its format code is the cause of refusal, cut.wav declares
    // 2000 data bytes but has 1990, and headonly.ogg stops at 20 bytes, short of the 27 that
    // precede a page's lacing.
    const Case cases[] = {
        {"empty.wav", {}, "empty"},
        {"tiny.wav", {'R', 'I'}, "truncated"},
        {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a WAV or OGG"},
        {"riffx.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAVE"},
        {"norate.wav", makeWav({.rate = 0, .frames = 10}), "zero sample rate"},
        {"nochannels.wav", makeWav({.channels = 0, .frames = 10}), "zero channels"},
        {"24bit.wav", makeWav({.bits = 24, .frames = 10}), "24-bit"},
        {"float.wav", makeWav({.format = 3, .bits = 16, .frames = 10}), "PCM only"},
        {"cut.wav", makeWav({.frames = 1000, .dataShortBy = 10}), "truncated"},
        {"nodata.wav", makeWav({.frames = 10, .writeData = false}), "no data chunk"},
        {"cut.ogg", Bytes(ogg.begin(), ogg.end() - 10), "truncated"},
        {"noend.ogg", makeOgg({.endFlag = false}), "truncated"},
        {"headonly.ogg", Bytes(ogg.begin(), ogg.begin() + 20), "truncated"},
        {"notvorbis.ogg", makeOgg({.magic = "vorbiz"}), "not an OGG Vorbis"},
        {"norate.ogg", makeOgg({.rate = 0}), "zero sample rate"},
        {"badcrc.ogg", badCrc, "damaged"},
    };
    TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tmp.write(c.name, c.bytes);
        std::string error;
        EXPECT_FALSE(loadAudioClip(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(loadAudioClip((tmp.dir / "missing.wav").string(), error));
    EXPECT_NE(error.find("missing.wav: cannot open"), std::string::npos) << error;
}

TEST(AudioClipLoad, EveryCommittedSoundLoadsWithASensibleLength) {
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
        bool streamed;
    };
    const Case cases[] = {
        {"click.wav", 0.03, 0.1, false},   {"win.wav", 1.0, 1.5, false},      {"clap1.wav", 1.5, 2.0, false},
        {"clap2.wav", 1.5, 2.0, false},    {"clap3.wav", 1.5, 2.0, false},    {"music1.ogg", 20.0, 40.0, true},
        {"music2.ogg", 20.0, 40.0, true},  {"music3.ogg", 20.0, 40.0, true},  {"music4.ogg", 20.0, 40.0, true},
        {"music5.ogg", 20.0, 40.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        auto clip = loadAudioClip(std::string(SNAPFIT_ASSETS) + "/sounds/" + c.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GE(clip->duration, c.minSeconds);
        EXPECT_LE(clip->duration, c.maxSeconds);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->streamed, c.streamed);
    }
}

// --- the virtual clock -----------------------------------------------------------------------

AudioClip clipOf(const char* name, double seconds) {
    AudioClip c;
    c.name = name;
    c.path = name;
    c.duration = seconds;
    c.sampleRate = 22050;
    c.channels = 1;
    return c;
}

struct VirtualClock : ::testing::Test {
    VirtualAudioBackend audio;
    // Rounds to the nearest whole number of steps. 100.25 / 0.05f comes out just under 2005,
    // because 0.05f is slightly more than 0.05, and plain truncation would run one step too few.
    void run(double seconds, float step = 0.01f) {
        for (int i = 0, n = static_cast<int>(seconds / step + 0.5); i < n; ++i) audio.update(step);
    }
};

// Looks at 0.99 s and 1.01 s and keeps away from 1.0 itself, where the rounding of a hundred added
// steps would decide the result.
TEST_F(VirtualClock, VoiceEndsWhenItsClipWouldHaveEnded) {
    const AudioClip tone = clipOf("tone", 1.0);
    const auto v = audio.play(tone, 1.0f, false);
    run(0.99);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_NEAR(audio.position(v), 0.99, 1e-5);
    run(0.02);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_EQ(audio.voiceCount(), 0u);
    audio.resume(v); // an ended voice stays ended
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(VirtualClock, PauseHoldsTheClockAndStopEndsAtOnce) {
    const AudioClip tone = clipOf("tone", 1.0);
    const auto v = audio.play(tone, 1.0f, false);
    run(0.5);
    audio.pause(v);
    EXPECT_FALSE(audio.isPlaying(v));
    run(10.0);
    audio.resume(v);
    EXPECT_TRUE(audio.isPlaying(v));
    run(0.49);
    EXPECT_TRUE(audio.isPlaying(v));
    run(0.02);
    EXPECT_FALSE(audio.isPlaying(v));

    const auto w = audio.play(tone, 1.0f, false);
    audio.stop(w);
    EXPECT_FALSE(audio.isPlaying(w));
    audio.resume(w);
    EXPECT_FALSE(audio.isPlaying(w));
}

TEST_F(VirtualClock, LoopingNeverEndsAndWrapsItsPosition) {
    const AudioClip tone = clipOf("loop", 1.0);
    const auto v = audio.play(tone, 1.0f, true);
    run(100.25, 0.05f);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_NEAR(audio.position(v), 0.25, 1e-3);
}

// A voice is expected to run when neither its own pause nor the suspension by pauseAll holds it,
// and the two are kept apart. The three voices cover a running sound, one paused on purpose and
// one that has already ended.
TEST_F(VirtualClock, ResumeAllBringsBackOnlyWhatPauseAllPaused) {
    const AudioClip a = clipOf("a", 5.0), b = clipOf("b", 5.0), c = clipOf("c", 0.1);
    const auto va = audio.play(a, 1.0f, false);
    const auto vb = audio.play(b, 1.0f, false);
    const auto vc = audio.play(c, 1.0f, false);
    audio.pause(vb);
    run(0.2); // c has ended
    audio.pauseAll();
    EXPECT_FALSE(audio.isPlaying(va));
    run(3.0);
    audio.resumeAll();
    EXPECT_TRUE(audio.isPlaying(va));
    EXPECT_NEAR(audio.position(va), 0.2, 1e-5) << "the suspension must hold the clock";
    EXPECT_FALSE(audio.isPlaying(vb)) << "paused on purpose before the suspension";
    EXPECT_TRUE(audio.isPaused(vb));
    EXPECT_FALSE(audio.isPlaying(vc));

    // Paused on purpose during a suspension: it stays paused after it. Resumed on purpose
    // during one: it waits for the app to come back.
    audio.pauseAll();
    audio.pause(va);
    audio.resume(vb);
    EXPECT_FALSE(audio.isPlaying(vb));
    run(1.0);
    audio.resumeAll();
    EXPECT_FALSE(audio.isPlaying(va));
    EXPECT_TRUE(audio.isPlaying(vb));
    EXPECT_EQ(audio.position(vb), 0.0) << "paused since it started";
}

TEST_F(VirtualClock, CountsPlaysPerClipAndListsWhatIsPlaying) {
    const AudioClip click = clipOf("click.wav", 0.06), win = clipOf("win.wav", 1.2);
    audio.play(click, 1.0f, false);
    audio.play(win, 0.5f, false);
    const auto v = audio.play(click, 2.0f, false);
    EXPECT_EQ(audio.playCount("click.wav"), 2);
    EXPECT_EQ(audio.playCount("win.wav"), 1);
    EXPECT_EQ(audio.playCount("clap1.wav"), 0);
    EXPECT_EQ(audio.totalPlays(), 3);
    EXPECT_EQ(audio.playingClips(), (std::vector<std::string>{"click.wav", "win.wav", "click.wav"}));
    EXPECT_EQ(audio.volume(v), 1.0f) << "volume is clamped to 0..1";
    run(0.1);
    EXPECT_EQ(audio.playingClips(), (std::vector<std::string>{"win.wav"}));
    audio.reset();
    EXPECT_EQ(audio.totalPlays(), 0);
    EXPECT_TRUE(audio.playingClips().empty());
}

// install(nullptr) brings the virtual backend back, which is how the tests below clean up too.
TEST(AudioBackendInstall, DefaultIsVirtualAndInstallReplacesIt) {
    AudioBackend::install(nullptr);
    ASSERT_NE(VirtualAudioBackend::active(), nullptr);
    auto fresh = std::make_unique<VirtualAudioBackend>();
    VirtualAudioBackend* raw = fresh.get();
    AudioBackend::install(std::move(fresh));
    EXPECT_EQ(&AudioBackend::current(), raw);
    EXPECT_EQ(VirtualAudioBackend::active(), raw);
    AudioBackend::install(nullptr);
}

// A clip is handed to the sound device when it is named, long before a win plays it.
TEST(AudioBackendInstall, ANamedClipIsOfferedToTheBackendToPrepare) {
    struct Preparing : AudioBackend {
        std::vector<std::string> prepared;
        void prepare(const AudioClip& clip) override { prepared.push_back(clip.path); }
        Voice play(const AudioClip&, float, bool) override { return 0; }
        void pause(Voice) override {}
        void resume(Voice) override {}
        void stop(Voice) override {}
        bool isPlaying(Voice) const override { return false; }
        void setVolume(Voice, float) override {}
        void pauseAll() override {}
        void resumeAll() override {}
    };
    const std::string savedRoot = Assets::root();
    Assets::setRoot(SNAPFIT_ASSETS);
    // A clip cached by an earlier test would be returned without being offered to the backend, and
    // the recorded list would stay empty.
    AssetCache::clear();
    auto b = std::make_unique<Preparing>();
    Preparing* backend = b.get();
    AudioBackend::install(std::move(b));
    std::string error;
    const auto clip = AssetCache::get<AudioClip>("sounds/win.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(backend->prepared, std::vector<std::string>{clip->path});
    EXPECT_TRUE(AssetCache::get<AudioClip>("sounds/win.wav", error));
    EXPECT_EQ(backend->prepared.size(), 1u) << "a clip already loaded is not offered again";
    AudioBackend::install(nullptr);
    AssetCache::clear();
    Assets::setRoot(savedRoot);
}

// --- AudioSource -----------------------------------------------------------------------------

struct Source : ::testing::Test {
    VirtualAudioBackend* audio = nullptr;
    std::shared_ptr<const AudioClip> tone = std::make_shared<AudioClip>(clipOf("tone.wav", 1.0));
    void SetUp() override {
        Time::resetAll();
        auto b = std::make_unique<VirtualAudioBackend>();
        audio = b.get();
        AudioBackend::install(std::move(b));
    }
    void TearDown() override { AudioBackend::install(nullptr); }
    // The tests below do not update the backend themselves: sounds are expected to advance because
    // the scene does, 0.01 s a frame.
    static void frames(Scene& scene, int n) {
        for (int i = 0; i < n; ++i) scene.step(0.01f);
    }
};

TEST_F(Source, WithoutAClipPlaysNothing) {
    Scene scene;
    auto& src = scene.createNode("s").addComponent<AudioSource>();
    src.play();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(audio->totalPlays(), 0);
    src.setClip(tone);
    src.setClip(nullptr);
    src.play();
    EXPECT_EQ(audio->totalPlays(), 0);
}

TEST_F(Source, EndsWithItsClipAsTheSceneRuns) {
    Scene scene;
    auto& src = scene.createNode("s").addComponent<AudioSource>();
    src.setClip(tone);
    src.play();
    frames(scene, 99);
    EXPECT_TRUE(src.isPlaying());
    frames(scene, 2);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(audio->playCount("tone.wav"), 1);
}

TEST_F(Source, PlayRestartsFromTheBeginning) {
    Scene scene;
    auto& src = scene.createNode("s").addComponent<AudioSource>();
    src.clip = tone;
    src.play();
    frames(scene, 60);
    // The clip starts at 0 again. By the check below 1.2 s have passed since the first play,
    // longer than the clip, so a sound still running then must be the second one, 0.6 s in.
    src.play();
    frames(scene, 60);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(audio->voiceCount(), 1u) << "the first sound must have been stopped";
    EXPECT_EQ(audio->playCount("tone.wav"), 2);
}

TEST_F(Source, PauseAndUnPauseKeepThePosition) {
    Scene scene;
    auto& src = scene.createNode("s").addComponent<AudioSource>();
    src.clip = tone;
    src.play();
    frames(scene, 50);
    src.pause();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(src.isPaused());
    // Five seconds pass with the sound held at 0.5 s; the 49 and 2 frames further down then lead
    // to 0.99 s and 1.01 s of playing time.
    frames(scene, 500);
    src.unPause();
    EXPECT_TRUE(src.isPlaying());
    frames(scene, 49);
    EXPECT_TRUE(src.isPlaying());
    frames(scene, 2);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(Source, ChangingOrClearingTheClipStopsTheSound) {
    Scene scene;
    auto& src = scene.createNode("s").addComponent<AudioSource>();
    src.setClip(tone);
    src.play();
    src.setClip(tone); // same clip: goes on
    EXPECT_TRUE(src.isPlaying());
    src.setClip(std::make_shared<AudioClip>(clipOf("other.wav", 1.0)));
    EXPECT_FALSE(src.isPlaying());
    src.play();
    src.pause();
    src.setClip(nullptr);
    EXPECT_FALSE(src.isPaused());
    EXPECT_EQ(audio->voiceCount(), 0u) << "a paused sound whose clip is cleared must be let go";
}

TEST_F(Source, DisableAndDestroyStopTheVoiceAndPlayOnEnableStarts) {
    Scene scene;
    // Created inactive so that the fields are in place before the source is enabled. On an active
    // node the component would be enabled inside addComponent, while playOnEnable still had its
    // default.
    Node& n = scene.createInactiveNode("s");
    auto& src = n.addComponent<AudioSource>();
    src.clip = tone;
    src.loop = true;
    src.playOnEnable = true;
    src.volume = 0.25f;
    n.setActive(true);
    ASSERT_TRUE(src.isPlaying());
    EXPECT_FLOAT_EQ(audio->volume(src.voice()), 0.25f);
    src.setVolume(-3.0f);
    EXPECT_FLOAT_EQ(audio->volume(src.voice()), 0.0f);
    n.setActive(false);
    EXPECT_EQ(audio->voiceCount(), 0u);
    src.play(); // not live: nothing
    EXPECT_EQ(audio->voiceCount(), 0u);
    n.setActive(true);
    ASSERT_EQ(audio->voiceCount(), 1u);
    // n and src are gone after this call, so the last check asks the backend alone.
    scene.destroyNow(n);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

} // namespace
