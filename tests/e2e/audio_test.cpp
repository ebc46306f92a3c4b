// Sound on SDL's dummy device, through both backends: the game's own mixer on the device
// (the desktop's) and the mixer library's (the browser's). Both are held to the same
// behaviour: voices one by one, the app going to the background, memory per clip, short
// clips decoded ahead on their own thread (the same samples as decoded at play, a play that
// comes first, closing while a decode runs). The device's own mix is held to the library's
// samples, and its music stream to looping and to files it cannot open. Built also with
// ThreadSanitizer by test.sh.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/sdl/DeviceAudio.hpp"
#include "engine/platform/sdl/MixerAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The directory is made on the first call and shared by every later one. The process id keeps two
// runs at the same time apart, and clearing it first drops what an earlier process with the same
// id left behind.
fs::path tempDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("snapfit_audio_" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A tone as a PCM WAV file of the given layout.
fs::path writeWav(const std::string& name, double seconds, int rate = 22050, int channels = 1, int bits = 16,
                  double loudness = 8000.0) {
    // The cast cuts off a part frame: 0.05 s at 22050 Hz is 1102.5, so the file gets 1102 frames.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const auto bytesPerSample = static_cast<std::uint32_t>(bits / 8), ch = static_cast<std::uint32_t>(channels);
    std::vector<unsigned char> data;
    data.reserve(frames * ch * bytesPerSample);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < ch; ++c) {
            // Each channel has its own pitch, 440 Hz for the first and 550 Hz for the second, so
            // samples with the channels swapped or merged would not compare equal.
            const double v = std::sin(2.0 * 3.14159265 * (440.0 + 110.0 * c) * i / rate);
            if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so the tone swings between
                // 68 and 188. The loudness argument has no effect on this layout.
                data.push_back(static_cast<unsigned char>(128 + std::lround(60.0 * v)));
            } else {
                // Goes through the signed type first, then the unsigned one, so that the mask and
                // shift below yield the two's complement bytes, low byte first: -2 becomes 0xFFFE
                // and is stored as FE FF.
                const auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(loudness * v));
                data.push_back(static_cast<unsigned char>(s & 0xff));
                data.push_back(static_cast<unsigned char>(s >> 8));
            }
        }
    const fs::path p = tempDir() / name;
    std::ofstream out(p, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint32_t v) {
        const auto w = static_cast<std::uint16_t>(v);
        out.write(reinterpret_cast<const char*>(&w), 2);
    };
    const auto bytes = static_cast<std::uint32_t>(data.size());
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk with its
    // header, 8 of the data header, then the samples. With 2204 bytes of samples it is 2240.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(ch);
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2. Both must
    // agree with the rate, channels and bits around them.
    u32(static_cast<std::uint32_t>(rate) * ch * bytesPerSample);
    u16(ch * bytesPerSample);
    u16(static_cast<std::uint32_t>(bits));
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
    return p;
}

// A tone as an Ogg Vorbis file.
fs::path writeOgg(const std::string& name, double seconds, int rate = 22050, int channels = 1) {
    const fs::path p = tempDir() / name;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) return {};
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    // The block is built on the analysis state, which is built on the info, so they are set up in
    // this order and cleared in the reverse one at the end.
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // A decoder needs these three headers before any audio and in this order: identification,
    // comments, codebooks.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    std::ofstream out(p, std::ios::binary);
    ogg_page og;
    // Writes the page now in og. The flush that follows forces the headers out even if their page
    // is not full, so that audio begins on a fresh page, as Ogg Vorbis requires.
    const auto write = [&] {
        out.write(reinterpret_cast<const char*>(og.header), og.header_len);
        out.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    while (ogg_stream_flush(&os, &og) != 0) write();
    // Takes whatever the encoder has ready. One block of input need not give one packet, and a
    // page comes out only once it is full, so both inner calls are repeated until they have
    // nothing more. What stays in a part-filled page waits for the flush at the end.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) write();
            }
        }
    };
    const auto frames = static_cast<long>(seconds * rate);
    for (long done = 0; done < frames;) {
        // The last block may be short: 0.25 s at 22050 Hz is 5512 frames, five blocks of 1024 and
        // one of 392.
        const long n = std::min(1024L, frames - done);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        // The phase counts from the start of the file, not of the block; otherwise the tone would
        // jump at each block's edge.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = static_cast<float>(0.3 * std::sin(2.0 * 3.14159265 * (440.0 + 110.0 * c) * static_cast<double>(done + i) / rate));
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
        done += n;
    }
    // Zero frames tells the encoder that the input is over. It then gives up the audio it still
    // holds back and marks the last packet as the end of the stream, so this drain has to follow
    // it.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og) != 0) write();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return p;
}

using sdl::DeviceAudioBackend;
using sdl::MixerAudioBackend;

// The format a backend mixes in.
SDL_AudioSpec formatOf(const DeviceAudioBackend& b) { return b.format(); }
// The library keeps its format globally, so the argument merely selects this overload. If the
// library is not open, the query returns 0 and the layout stays all zero.
SDL_AudioSpec formatOf(const MixerAudioBackend&) {
    SDL_AudioSpec layout{};
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
        layout.freq = rate;
        layout.format = format;
        layout.channels = static_cast<Uint8>(channels);
    }
    return layout;
}

// The two overloads let one typed test read decoded samples from either backend, each of which has
// its own type for them. A null pointer becomes an empty vector, so tests check for emptiness
// before they trust an equal comparison.
std::vector<unsigned char> samplesOf(const Mix_Chunk* c) {
    return c ? std::vector<unsigned char>(c->abuf, c->abuf + c->alen) : std::vector<unsigned char>{};
}
std::vector<unsigned char> samplesOf(const std::vector<Uint8>* s) { return s ? *s : std::vector<unsigned char>{}; }

// What the mixer library makes of a WAV file for a device of this format: its loader's samples.
std::vector<unsigned char> loadedByLibrary(const std::string& path) {
    // The loader converts to the format of the device open at this moment, so the library must be
    // opened first. The samples are copied out before the chunk is freed; a failed load gives an
    // empty vector.
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    std::vector<unsigned char> s = samplesOf(c);
    if (c) Mix_FreeChunk(c);
    return s;
}
// This overload and the one for the device below pick the reference by backend type, so typed
// tests can ask for the expected samples without knowing which backend they run on.
std::vector<unsigned char> librarySamples(const std::string& path, const MixerAudioBackend&) { return loadedByLibrary(path); }
// The same by SDL's own converter, the way the library's loader uses it (one SDL_AudioCVT over
// the whole frames of the file); held to the library's loader by a test below. The library
// cannot be opened beside the device: SDL's dummy driver has one output device.
std::vector<unsigned char> convertedBySdl(const std::string& path, const SDL_AudioSpec& to) {
    SDL_AudioSpec from;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &from, &data, &bytes)) return {};
    SDL_AudioCVT cvt;
    std::vector<unsigned char> out;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format, to.channels, to.freq) >= 0) {
        // A frame is one sample for each channel, 4 bytes for 16-bit stereo. The line below drops
        // a part frame at the end, which the converter could not use.
        const Uint32 frame = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
        cvt.len = static_cast<int>(bytes - bytes % frame);
        // SDL converts in place, so the buffer needs room for the largest intermediate stage, len
        // times len_mult. The result is cut to its real size afterwards.
        out.assign(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult), 0);
        std::memcpy(out.data(), data, static_cast<std::size_t>(cvt.len));
        cvt.buf = out.data();
        // When file and device have the same format nothing is converted, so the size is taken
        // from the input and not from len_cvt, which the conversion sets.
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) out.clear();
        out.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : static_cast<std::size_t>(cvt.len));
    }
    SDL_FreeWAV(data);
    return out;
}
std::vector<unsigned char> librarySamples(const std::string& path, const DeviceAudioBackend& device) {
    return convertedBySdl(path, device.format());
}

// Opens a fresh backend for each test and closes it after, so no voice or counter carries over,
// and the dummy driver's one device is free for the next test. The driver is named before opening
// because SDL reads it when audio starts.
template <class Backend> struct Sound : ::testing::Test {
    std::unique_ptr<Backend> audio;
    AudioClip tone, music, blip;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = Backend::open();
        ASSERT_NE(audio, nullptr);
        tone.path = writeWav("tone.wav", 0.5).string();
        // The same file as the tone, differing just in being streamed, so a test can compare the
        // two ways of playing without a second sound.
        music = tone;
        music.streamed = true;
        blip.path = writeWav("blip.wav", 0.05).string();
    }
    void TearDown() override { audio.reset(); }
};
using Backends = ::testing::Types<DeviceAudioBackend, MixerAudioBackend>;
// Gives the typed tests readable names, such as Sound/Device, in place of the numbers the
// framework would use.
struct BackendName {
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, DeviceAudioBackend> ? "Device" : "MixerLibrary";
    }
};
TYPED_TEST_SUITE(Sound, Backends, BackendName);

// The first three voices loop, so none can run out during the test: a change in isPlaying comes
// from the calls made here.
TYPED_TEST(Sound, VoicesPauseResumeAndStopOneByOne) {
    const auto a = this->audio->play(this->tone, 1.0f, true), b = this->audio->play(this->tone, 0.5f, true), m = this->audio->play(this->music, 1.0f, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(m, 0u);
    EXPECT_TRUE(this->audio->isPlaying(a) && this->audio->isPlaying(b) && this->audio->isPlaying(m));
    this->audio->pause(a);
    EXPECT_FALSE(this->audio->isPlaying(a));
    EXPECT_TRUE(this->audio->isPlaying(b));
    this->audio->resume(a);
    EXPECT_TRUE(this->audio->isPlaying(a));
    this->audio->stop(b);
    EXPECT_FALSE(this->audio->isPlaying(b));
    this->audio->resume(b); // a stopped voice stays stopped
    EXPECT_FALSE(this->audio->isPlaying(b));
    EXPECT_TRUE(this->audio->isPlaying(a));

    // A new streamed clip takes the one music stream; the old voice is over.
    const auto m2 = this->audio->play(this->music, 1.0f, false);
    // This voice comes from the same clip as the old one, so the two can be told apart by their
    // handles alone: the new one plays while the old handle reports nothing.
    EXPECT_TRUE(this->audio->isPlaying(m2));
    EXPECT_FALSE(this->audio->isPlaying(m));
}

// Checks that a voice carries two separate holds, the game's pause and the app's. It sounds only
// when neither is on, and lifting one leaves the other in place.
TYPED_TEST(Sound, BackgroundResumesOnlyWhatWasPlaying) {
    const auto playing = this->audio->play(this->tone, 1.0f, true), held = this->audio->play(this->tone, 1.0f, true), m = this->audio->play(this->music, 1.0f, true);
    this->audio->pause(held);
    this->audio->pauseAll();
    this->audio->pauseAll(); // minimised and backgrounded both report
    EXPECT_FALSE(this->audio->isPlaying(playing));
    EXPECT_FALSE(this->audio->isPlaying(m));
    this->audio->resume(held); // the game unpauses while the app is away: it waits for the app
    EXPECT_FALSE(this->audio->isPlaying(held));
    // One resumeAll undoes both pauseAll calls, so the app's hold is a state and not a count.
    this->audio->resumeAll();
    EXPECT_TRUE(this->audio->isPlaying(playing));
    EXPECT_TRUE(this->audio->isPlaying(m));
    EXPECT_TRUE(this->audio->isPlaying(held));
    this->audio->pause(held);
    this->audio->pauseAll();
    this->audio->resumeAll();
    EXPECT_FALSE(this->audio->isPlaying(held)) << "paused by the game, so not resumed by the app";
}

TYPED_TEST(Sound, ManySoundsAtOnceAndShortOnesEnd) {
    std::vector<AudioBackend::Voice> voices;
    // Forty is more than the eight channels SDL_mixer starts with, so that backend has to make
    // room for more. The looping keeps the early voices alive while the later ones start.
    for (int i = 0; i < 40; ++i) voices.push_back(this->audio->play(this->tone, 0.1f, true));
    for (auto v : voices) EXPECT_TRUE(this->audio->isPlaying(v));
    const auto shortOne = this->audio->play(this->blip, 1.0f, false);
    EXPECT_TRUE(this->audio->isPlaying(shortOne));
    // Waits for a 0.05 s sound to run out by itself, for about 3 s at most, and leaves as soon as
    // it has.
    for (int i = 0; i < 300 && this->audio->isPlaying(shortOne); ++i) SDL_Delay(10);
    EXPECT_FALSE(this->audio->isPlaying(shortOne));
    AudioClip missing;
    missing.path = (tempDir() / "missing.wav").string();
    // Zero is the handle that stands for no voice; a file that is not there gives it instead of an
    // error the game must handle.
    EXPECT_EQ(this->audio->play(missing, 1.0f, false), 0u);
}

TYPED_TEST(Sound, AShortClipKeepsOnlyItsSamplesAndOnlyTheLastStreamStaysOpen) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // This half runs just with glibc's own allocator: mallinfo2 belongs to it, and the sanitizers
    // put another allocator in its place.
    const SDL_AudioSpec layout = formatOf(*this->audio);
    const int rate = layout.freq, channels = layout.channels;
    const SDL_AudioFormat format = layout.format;
    // Half a second of mono at 22050 Hz, converted to the device: the heap grows by the sound
    // itself, not by the loader's conversion room (four times as much and more). Decoded by
    // this thread (never prepared), so the main heap's figures see it.
    const double expected = 0.5 * rate * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        // Large blocks may be mapped outside the heap proper, and those are counted in hblkhd;
        // without them a clip's samples could be missed altogether.
        return static_cast<double>(m.uordblks + m.hblkhd);
    };
    const double before = heap();
    ASSERT_NE(this->audio->play(this->tone, 1.0f, false), 0u);
    const double grown = heap() - before;
    // The lower bound shows that the samples are really held and the heap reading sees them;
    // without it, a reading that missed them would pass the upper one. The fixed 16384 leaves room
    // for bookkeeping that does not grow with the clip.
    EXPECT_GT(grown, expected * 0.99);
    EXPECT_LT(grown, expected * 1.25 + 16384);
#else
    ASSERT_NE(this->audio->play(this->tone, 1.0f, false), 0u); // the heap cannot be read here; the rest holds
#endif
    AudioClip other = this->music;
    // A second file, so that the stream already open cannot serve it and has to be replaced.
    other.path = writeWav("other.wav", 0.5).string();
    const auto first = this->audio->play(this->music, 1.0f, true);
    const auto second = this->audio->play(other, 1.0f, true);
    EXPECT_EQ(this->audio->openStreams(), 1u);
    EXPECT_FALSE(this->audio->isPlaying(first));
    EXPECT_TRUE(this->audio->isPlaying(second));
    const auto again = this->audio->play(this->music, 1.0f, true); // the first track comes round again
    EXPECT_TRUE(this->audio->isPlaying(again));
    EXPECT_FALSE(this->audio->isPlaying(second));
    EXPECT_EQ(this->audio->openStreams(), 1u);
    this->audio->stop(again);
    EXPECT_FALSE(this->audio->isPlaying(again));
}

TEST(SoundFallback, NoDeviceMeansNoBackendAndALogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Log::clearRing();
    EXPECT_EQ(DeviceAudioBackend::open(), nullptr);
    EXPECT_TRUE(Log::contains("using the silent clock"));
    // Cleared between the two backends, or the first one's line would satisfy the check on the
    // second.
    Log::clearRing();
    EXPECT_EQ(MixerAudioBackend::open(), nullptr);
    EXPECT_TRUE(Log::contains("using the silent clock"));
    unsetenv("SDL_AUDIODRIVER");
}

// ---- short clips decoded ahead ----------------------------------------------------------

AudioClip shortClip(const fs::path& path) {
    AudioClip c;
    c.path = path.string();
    c.name = path.filename().string();
    return c;
}

// Waits, within a few seconds, for the decoding thread to have finished this many clips.
template <class Backend> bool awaitAhead(const Backend& mixer, int clips) {
    // At least 5 s in all, in steps of 5 ms. The counter runs from the opening of the backend, so
    // callers pass a running total and not the number of clips they have just prepared.
    for (int i = 0; i < 1000; ++i) {
        if (mixer.clipCounts().ahead >= clips) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Holds the decoding thread at the start of its first clip until released.
struct Gate {
    // The decoding thread fulfils the first to say that it has reached a clip; the test fulfils
    // the second to let it go on.
    std::promise<void> entered, release;
    // Taken from release, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::shared_future<void> opened = release.get_future().share();
    std::atomic<bool> first{true};
    // The hook runs on the decoding thread and refers to this object, so the Gate must outlive any
    // call to it. The exchange lets the first clip alone reach the promise, as setting it twice
    // would throw; later clips pass straight through.
    std::function<void(const std::string&)> hook() {
        return [this](const std::string&) {
            if (!first.exchange(false)) return;
            entered.set_value();
            opened.wait();
        };
    }
};

TYPED_TEST(Sound, AClipDecodedAheadHasTheSamplesOfOneDecodedAtItsPlay) {
    struct Layout {
        const char* name;
        int rate, channels, bits;
    };
    // Each asks the device's converter for something else: a rate, a channel count, a sample size.
    const Layout layouts[] = {{"mono22k16", 22050, 1, 16}, {"stereo11k8", 11025, 2, 8}, {"stereo44k16", 44100, 2, 16}};
    // The backend's counters are not reset between layouts, so the expected totals are carried
    // along: after the second layout both are 2.
    int ahead = 0, atPlay = 0;
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const std::string base = l.name;
        // Two files with the same tone: the backend finds clips by path, so the early one's
        // samples cannot serve for the late one, and each has to be decoded its own way.
        const AudioClip early = shortClip(writeWav(base + "_early.wav", 0.7, l.rate, l.channels, l.bits));
        const AudioClip late = shortClip(writeWav(base + "_late.wav", 0.7, l.rate, l.channels, l.bits));
        this->audio->prepare(early);
        ASSERT_TRUE(awaitAhead(*this->audio, ++ahead));
        EXPECT_EQ(this->audio->decoded(late.path), nullptr);
        ASSERT_NE(this->audio->play(late, 1.0f, false), 0u); // never named before: decoded now
        EXPECT_EQ(this->audio->clipCounts().atPlay, ++atPlay);

        // What the mixer library's loader gives (and what a play here decoded before).
        const std::vector<unsigned char> expected = librarySamples(early.path, *this->audio);
        // Two failed decodes would both be empty and compare equal, so the reference is checked
        // first. Comparing inside EXPECT_TRUE keeps a failure from printing the samples.
        EXPECT_FALSE(expected.empty());
        EXPECT_TRUE(samplesOf(this->audio->decoded(early.path)) == expected);
        EXPECT_TRUE(samplesOf(this->audio->decoded(late.path)) == expected);

        const auto v = this->audio->play(early, 1.0f, false);
        EXPECT_TRUE(this->audio->isPlaying(v));
        EXPECT_EQ(this->audio->clipCounts().atPlay, atPlay) << "the clip decoded ahead is not decoded again";
    }
    // No play here came while the thread was busy with the same clip, since each early clip was
    // waited for and each late one was never handed to the thread.
    EXPECT_EQ(this->audio->clipCounts().raced, 0);
    // Streamed and silent clips are not the thread's: music keeps its stream.
    AudioClip silent = this->tone;
    silent.silent = true;
    this->audio->prepare(this->music);
    this->audio->prepare(silent);
    // The music and the silent clip share the path of tone.wav, so this one lookup covers both.
    EXPECT_EQ(this->audio->decoded(this->music.path), nullptr);
}

TYPED_TEST(Sound, APlayBeforeItsClipIsReadySoundsAtOnce) {
    Gate gate;
    // Set before the first prepare, so that the thread cannot slip past the gate with the first
    // clip.
    this->audio->setDecodeHook(gate.hook());
    const AudioClip first = shortClip(writeWav("first.wav", 0.6)), second = shortClip(writeWav("second.wav", 0.6));
    this->audio->prepare(first);
    this->audio->prepare(second);
    gate.entered.get_future().wait(); // the thread is held on the first; the second waits its turn

    // Neither waits for the thread: the one not begun and the one it is on are decoded by the play.
    const auto b = this->audio->play(second, 1.0f, false);
    const auto a = this->audio->play(first, 1.0f, false);
    EXPECT_TRUE(this->audio->isPlaying(a));
    EXPECT_TRUE(this->audio->isPlaying(b));
    // The address is kept so that the test can later tell whether these very samples are still in
    // place, not merely equal ones.
    const auto* playing = this->audio->decoded(first.path);
    ASSERT_NE(playing, nullptr);
    auto counts = this->audio->clipCounts();
    // Both clips were decoded by their plays, but only the first had already been taken up by the
    // thread, so a single one counts as raced.
    EXPECT_EQ(counts.atPlay, 2);
    EXPECT_EQ(counts.raced, 1);

    // The thread's copy, finished later, is thrown away: the sound playing keeps its samples.
    gate.release.set_value();
    // Late counts the copies the thread finished after a play had already supplied the samples.
    // The wait is about 5 s at least before it gives up.
    for (int i = 0; i < 1000 && this->audio->clipCounts().late == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    counts = this->audio->clipCounts();
    EXPECT_EQ(counts.late, 1);
    EXPECT_EQ(counts.ahead, 0) << "the thread passes over the clip the play decoded";
    // The same address as before: replacing the samples here would free memory that a playing
    // voice still reads.
    EXPECT_EQ(this->audio->decoded(first.path), playing);
    EXPECT_TRUE(this->audio->isPlaying(a));
    const std::vector<unsigned char> reference = librarySamples(first.path, *this->audio);
    EXPECT_FALSE(reference.empty());
    EXPECT_TRUE(samplesOf(this->audio->decoded(first.path)) == reference);
}

TYPED_TEST(Sound, AClipThatCannotBeDecodedPlaysNothingAndIsReportedOnce) {
    std::ofstream(tempDir() / "junk.wav", std::ios::binary) << "JUNK not a sound at all";
    std::ofstream(tempDir() / "cut.wav", std::ios::binary) << "RIFF\x24\x00\x00\x00WAVEfmt ";
    // Each fails at a different point: there is no file, the first bytes are not a sound's, or the
    // header starts well and breaks off.
    const char* files[] = {"missing.wav", "junk.wav", "cut.wav"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const AudioClip bad = shortClip(tempDir() / name);
        // Emptied for each file, so the lines counted below belong to this one. The prepare and
        // both plays together may add one line, which means the failure has to be remembered.
        Log::clearRing();
        this->audio->prepare(bad);
        // Whether the thread got to it first or not, every play is silent and one line tells why.
        EXPECT_EQ(this->audio->play(bad, 1.0f, false), 0u);
        EXPECT_EQ(this->audio->play(bad, 1.0f, false), 0u);
        int lines = 0;
        // Searches the whole ring, and asks for the file's name as well as the message so that a
        // line about something else is not counted.
        for (const std::string& line : Log::recent(Log::ringCapacity))
            if (line.find("cannot load") != std::string::npos && line.find(name) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
    }
    EXPECT_NE(this->audio->play(this->tone, 1.0f, false), 0u) << "the thread goes on with other clips";
}

// Empty, unlike the other fixture, because the test opens and closes the backend itself, twice.
template <class Backend> struct Closing : ::testing::Test {};
TYPED_TEST_SUITE(Closing, Backends, BackendName);

TYPED_TEST(Closing, WhileAClipIsBeingDecodedIsClean) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The two ways to close are tried in turn: destroying the backend outright, and shutting it
    // down while the object lives on.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "shut down");
        auto audio = TypeParam::open();
        ASSERT_NE(audio, nullptr);
        Gate gate;
        audio->setDecodeHook(gate.hook());
        std::vector<AudioClip> clips;
        // Four clips: the thread is held on the first while the other three wait, so closing meets
        // both a decode under way and a queue.
        for (int i = 0; i < 4; ++i) clips.push_back(shortClip(writeWav("closing" + std::to_string(i) + ".wav", 0.8)));
        for (const AudioClip& c : clips) audio->prepare(c);
        gate.entered.get_future().wait();
        // Let the decode go on while the device closes: closing waits for it, drops the rest,
        // and frees what it made. Released later than closing the dummy device takes alone.
        std::atomic<bool> released{false};
        // The flag is set before the gate opens. A close that waits for the decode must therefore
        // find it true, while one that did not wait would return well within the 200 ms and find
        // it false.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            released = true;
            gate.release.set_value();
        });
        if (destroy) {
            audio.reset();
            EXPECT_TRUE(released) << "the decode ran to its end before the device went";
        } else {
            audio->shutdown();
            EXPECT_TRUE(released) << "the decode ran to its end before the device closed";
            EXPECT_FALSE(audio->isOpen());
            EXPECT_EQ(audio->play(clips[1], 1.0f, false), 0u);
            audio->prepare(clips[2]); // nothing starts again
            // At most the clip that was being decoded can count; the three that were waiting are
            // dropped, and the prepare after shutdown adds nothing.
            EXPECT_LE(audio->clipCounts().ahead, 1);
            // Destroying a backend already shut down must also work, so the destructor has to cope
            // with a closed device.
            audio.reset();
        }
        // The thread refers to the flag and the gate, which both end with this pass of the loop,
        // so it has to be finished first.
        releaser.join();
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(Yardstick, TheLibrarysLoaderGivesWhatSdlsConverterGives) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No backend is opened here, so the test starts SDL's audio itself and ends it again below.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    struct Device {
        int rate, channels;
    };
    struct File {
        const char* name;
        int rate, channels, bits;
    };
    // Nine pairs in all. They cover the rate going up, down and staying, and channels being added,
    // merged and kept; the 44100 Hz stereo file on the first device needs no conversion at all.
    const Device devices[] = {{44100, 2}, {48000, 1}, {22050, 2}};
    const File files[] = {{"y_mono22k16", 22050, 1, 16}, {"y_stereo11k8", 11025, 2, 8}, {"y_stereo44k16", 44100, 2, 16}};
    for (const Device& d : devices)
        for (const File& f : files) {
            SCOPED_TRACE(std::string(f.name) + " to " + std::to_string(d.rate) + " Hz x" + std::to_string(d.channels));
            ASSERT_EQ(Mix_OpenAudio(d.rate, AUDIO_S16SYS, d.channels, 1024), 0) << Mix_GetError();
            // Just the three fields that the converter helper reads are filled in, with the values
            // the library was opened with.
            SDL_AudioSpec layout{};
            layout.freq = d.rate;
            layout.format = AUDIO_S16SYS;
            layout.channels = static_cast<Uint8>(d.channels);
            const std::string path = writeWav(std::string(f.name) + ".wav", 0.3, f.rate, f.channels, f.bits).string();
            const std::vector<unsigned char> library = loadedByLibrary(path);
            // Closed before the next device opens. The samples were already copied, so the
            // comparison does not need the library any more.
            Mix_CloseAudio();
            EXPECT_FALSE(library.empty());
            EXPECT_TRUE(convertedBySdl(path, layout) == library);
        }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
}

// ---- the device's own mix ---------------------------------------------------------------

// The device held, so that only the test pulls the mix, piece by piece as the device would.
struct DeviceMix : ::testing::Test {
    std::unique_ptr<DeviceAudioBackend> audio;
    SDL_AudioSpec layout{};
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = DeviceAudioBackend::open();
        ASSERT_NE(audio, nullptr);
        audio->holdDevice();
        layout = audio->format();
        // The helpers below count two bytes to a sample and take zero bytes as silence, which
        // holds for this format.
        ASSERT_EQ(layout.format, AUDIO_S16SYS);
    }
    void TearDown() override { audio.reset(); }
    std::size_t frameBytes() const { return static_cast<std::size_t>(layout.channels) * 2; }
    // Cuts to whole frames before turning them into bytes, so a length never splits a frame: 0.05
    // s at 44100 Hz stereo is 2205 frames, 8820 bytes.
    std::size_t bytesOf(double seconds) const { return static_cast<std::size_t>(seconds * layout.freq) * frameBytes(); }
    // Sound time moves on just by what is pulled here, so results do not depend on the clock. The
    // pieces are the device's own buffer size, and the last one is shorter if the length is not a
    // multiple of it.
    std::vector<Uint8> pull(std::size_t bytes) {
        std::vector<Uint8> out(bytes);
        const std::size_t piece = layout.size;
        for (std::size_t at = 0; at < bytes; at += piece)
            audio->mix(out.data() + at, static_cast<int>(std::min(piece, bytes - at)));
        return out;
    }
};

std::vector<Sint16> asSamples(const std::vector<Uint8>& bytes) {
    std::vector<Sint16> s(bytes.size() / 2);
    // Copied rather than read through a cast pointer, which the language's aliasing rules do not
    // allow. An odd last byte would be dropped.
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

// Looks at the bytes from the first position up to, but not including, the second. An empty range
// counts as silent, and the end must not lie past the vector.
bool silentIn(const std::vector<Uint8>& bytes, std::size_t from, std::size_t to) {
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to),
                       [](Uint8 b) { return b == 0; });
}

TEST_F(DeviceMix, VoicesAreTheLibrarysSamplesScaledAndSummedWithClamping) {
    const std::string loud = writeWav("loud.wav", 0.3, 22050, 1, 16, 30000.0).string();
    const std::string stereo8 = writeWav("stereo8.wav", 0.3, 11025, 2, 8).string();
    const std::string beep = writeWav("beep.wav", 0.04, 22050, 1, 16, 12000.0).string();
    struct Voice {
        const std::string* path;
        float volume;
        bool loop;
    };
    struct Case {
        const char* name;
        std::vector<Voice> voices;
        // Whether the mix is expected to reach the limits of a sample. It is checked against the
        // reference, so that a case meant to clamp cannot quietly stop doing so.
        bool clamps;
    };
    const Case cases[] = {
        {"one at full volume", {{&loud, 1.0f, false}}, false},
        {"one at a third", {{&loud, 0.33f, false}}, false},
        {"8-bit stereo at 11 kHz", {{&stereo8, 0.8f, false}}, false},
        {"two loud ones clamp", {{&loud, 1.0f, false}, {&loud, 0.75f, false}}, true},
        {"a short one looping", {{&beep, 0.5f, true}}, false},
    };
    const std::size_t total = bytesOf(0.5); // past the end of the clips
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Uint8> expected(total, layout.silence);
        std::vector<AudioBackend::Voice> playing;
        for (const Voice& v : c.voices) {
            const std::vector<unsigned char> samples = librarySamples(*v.path, *audio);
            ASSERT_FALSE(samples.empty());
            // SDL's volume runs from 0 to 128, so 0.33 becomes 42 (from 42.24), 0.75 becomes 96
            // and 0.8 becomes 102. The backend has to round the same way for the bytes to match.
            const int volume = static_cast<int>(std::lround(v.volume * 128));
            // Lays the clip end to end from the start of the mix: the 0.04 s beep fits about
            // twelve and a half times into 0.5 s, the last one cut off. A clip that does not loop
            // is laid once.
            for (std::size_t at = 0; at < total;) {
                const std::size_t n = std::min(total - at, samples.size());
                SDL_MixAudioFormat(expected.data() + at, samples.data(), layout.format, static_cast<Uint32>(n), volume);
                at += n;
                if (!v.loop) break;
            }
            // With the device held, nothing advances between these plays, so all voices of a case
            // start on the same frame, as they do in the reference.
            playing.push_back(audio->play(shortClip(*v.path), v.volume, v.loop));
            ASSERT_NE(playing.back(), 0u);
        }
        const std::vector<Uint8> heard = pull(total);
        EXPECT_TRUE(heard == expected);
        const std::vector<Sint16> s = asSamples(expected);
        // Two loud tones peak near 30000 * 1.75 = 52500, beyond the 32767 a sample can hold, so
        // the sum is pinned at the limits.
        const bool clamped = std::any_of(s.begin(), s.end(), [](Sint16 x) { return x == 32767 || x == -32768; });
        EXPECT_EQ(clamped, c.clamps) << "the case shows what it is meant to";
        for (const AudioBackend::Voice v : playing) {
            // After 0.5 s the clips have run out unless they loop. The first voice's flag serves
            // for the whole case, as the voices of a case share it.
            EXPECT_EQ(audio->isPlaying(v), c.voices.front().loop);
            // The looping beep would otherwise sound on into the next case.
            audio->stop(v);
        }
        EXPECT_TRUE(silentIn(pull(layout.size), 0, layout.size)) << "nothing plays after the case";
    }
}

TEST_F(DeviceMix, PausedAndBackgroundedVoicesAreSilentAndGoOnWhereTheyWere) {
    const std::string path = writeWav("held.wav", 0.3).string();
    const std::vector<unsigned char> samples = librarySamples(path, *audio);
    // The test hears two pieces of the clip, one before the holds and one after, so it must be at
    // least that long.
    ASSERT_GE(samples.size(), 2 * std::size_t{layout.size});
    const auto v = audio->play(shortClip(path), 1.0f, false);
    const std::size_t piece = layout.size;
    EXPECT_TRUE(pull(piece) == std::vector<Uint8>(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(piece)));
    audio->pause(v);
    EXPECT_TRUE(silentIn(pull(piece), 0, piece));
    audio->resume(v);
    // The game's pause is already lifted, so the silence that follows comes from the app's hold
    // alone.
    audio->pauseAll();
    EXPECT_TRUE(silentIn(pull(piece), 0, piece));
    audio->resumeAll();
    // The second piece of the clip: the two silent pulls in between must not have moved the voice
    // on.
    const auto next = samples.begin() + static_cast<std::ptrdiff_t>(piece);
    EXPECT_TRUE(pull(piece) == std::vector<Uint8>(next, next + static_cast<std::ptrdiff_t>(piece)));
}

TEST_F(DeviceMix, MusicLoopsAndATrackPlayedOnceEnds) {
    const double length = 0.25;
    AudioClip track = shortClip(writeOgg("loop.ogg", length, 22050, 1));
    track.streamed = true;
    const std::size_t window = bytesOf(0.05);
    const auto everyWindowSounds = [&](const std::vector<Uint8>& heard, std::size_t upTo) {
        // At 0.05 s a window is long enough that a tone cannot be zero throughout, yet short
        // enough to catch a gap at the seam. An incomplete window at the end is not looked at.
        for (std::size_t at = 0; at + window <= upTo; at += window)
            if (silentIn(heard, at, at + window)) return false;
        return true;
    };

    const auto looped = audio->play(track, 1.0f, true);
    ASSERT_NE(looped, 0u);
    // Four passes of the track with three seams between them. The recording also serves as the
    // reference for the plays that follow.
    const std::vector<Uint8> loud = pull(bytesOf(4 * length));
    EXPECT_TRUE(everyWindowSounds(loud, loud.size())) << "the track starts over at its end, with no gap";
    EXPECT_TRUE(audio->isPlaying(looped));

    // Played again it starts from its beginning; at half volume it is the same samples scaled.
    const auto softer = audio->play(track, 0.5f, true);
    EXPECT_FALSE(audio->isPlaying(looped));
    const std::vector<Uint8> soft = pull(loud.size());
    std::vector<Uint8> expected(loud.size(), layout.silence);
    // 64 of 128 is half volume. It equals the softer play byte for byte only if that play starts
    // at the track's beginning and loops at the same frames.
    SDL_MixAudioFormat(expected.data(), loud.data(), layout.format, static_cast<Uint32>(loud.size()), 64);
    EXPECT_TRUE(soft == expected);

    const auto once = audio->play(track, 1.0f, false);
    EXPECT_FALSE(audio->isPlaying(softer));
    const std::vector<Uint8> heard = pull(bytesOf(3 * length));
    EXPECT_FALSE(audio->isPlaying(once));
    // The comparison stops 0.05 s before the track's end, 0.2 s in. Past the end the looped
    // recording goes into its next pass, while this one falls silent.
    const auto start = static_cast<std::ptrdiff_t>(bytesOf(length - 0.05)); // before the loop's seam
    EXPECT_TRUE(std::equal(heard.begin(), heard.begin() + start, loud.begin())) << "from its beginning again";
    EXPECT_TRUE(silentIn(heard, bytesOf(length + 0.05), heard.size())) << "played once, it ends";
    // Its length at the device's rate: the resampled track lasts as long as the file.
    std::size_t last = 0;
    for (std::size_t i = 0; i < heard.size(); ++i)
        if (heard[i] != 0) last = i;
    // Turns the place of the last byte that is not zero into seconds: at 44100 Hz stereo a second
    // is 176400 bytes, so 0.25 s lies near byte 44100. A track played at the file's own rate would
    // end at half that.
    EXPECT_NEAR(static_cast<double>(last) / static_cast<double>(frameBytes() * static_cast<std::size_t>(layout.freq)), length, 0.02);
}

TEST_F(DeviceMix, AShortOggClipIsDecodedWholeAndPlaysItsLength) {
    const double length = 0.2;
    const AudioClip clip = shortClip(writeOgg("short.ogg", length, 22050, 2));
    audio->prepare(clip);
    ASSERT_TRUE(awaitAhead(*audio, 1));
    const std::vector<Uint8>* samples = audio->decoded(clip.path);
    ASSERT_NE(samples, nullptr);
    // Encoding and resampling may shift the length a little, so 10 ms either way is allowed.
    EXPECT_NEAR(static_cast<double>(samples->size()), static_cast<double>(bytesOf(length)), static_cast<double>(bytesOf(0.01)));
    const auto v = audio->play(clip, 1.0f, false);
    // Twice the clip's length, so the recording holds all its samples, unchanged at full volume,
    // and enough after them to show that it ends.
    const std::vector<Uint8> heard = pull(bytesOf(2 * length));
    EXPECT_TRUE(std::equal(samples->begin(), samples->end(), heard.begin())) << "its samples, as decoded";
    EXPECT_TRUE(silentIn(heard, samples->size(), heard.size()));
    EXPECT_FALSE(audio->isPlaying(v));
}

// Streams are opened by the play itself and not by the decoding thread, so this checks separately
// that a failed open is remembered: two plays, one line.
TYPED_TEST(Sound, AStreamThatCannotBeOpenedIsReportedOnce) {
    std::ofstream(tempDir() / "junk.ogg", std::ios::binary) << "JUNK not a sound at all";
    std::ofstream(tempDir() / "cut.ogg", std::ios::binary) << "OggS\x00\x02 and nothing that follows";
    // As with the short clips, one file is absent, one has the wrong first bytes and one starts
    // with the right tag and breaks off.
    const char* files[] = {"nowhere.ogg", "junk.ogg", "cut.ogg"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        AudioClip bad = shortClip(tempDir() / name);
        bad.streamed = true;
        Log::clearRing();
        EXPECT_EQ(this->audio->play(bad, 1.0f, true), 0u);
        EXPECT_EQ(this->audio->play(bad, 1.0f, true), 0u);
        int lines = 0;
        for (const std::string& line : Log::recent(Log::ringCapacity))
            if (line.find("cannot load") != std::string::npos && line.find(name) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
    }
    // After the failures a proper track must still get the music stream.
    AudioClip good = shortClip(writeOgg("good.ogg", 0.5));
    good.streamed = true;
    EXPECT_TRUE(this->audio->isPlaying(this->audio->play(good, 1.0f, true)));
}

} // namespace
