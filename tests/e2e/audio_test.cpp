// Sound through the mixer on SDL's dummy device: voices one by one, the app going to the
// background, memory per clip, and short clips decoded ahead on their own thread (the same
// samples as decoded at play, a play that comes first, closing while a decode runs). Built
// also with ThreadSanitizer by test.sh.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/sdl/MixerAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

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
#include <unistd.h>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace eng;
namespace fs = std::filesystem;

namespace {

fs::path tempDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("snapfit_mixer_" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A tone as a PCM WAV file of the given layout.
fs::path writeWav(const std::string& name, double seconds, int rate = 22050, int channels = 1, int bits = 16) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const auto bytesPerSample = static_cast<std::uint32_t>(bits / 8), ch = static_cast<std::uint32_t>(channels);
    std::vector<unsigned char> data;
    data.reserve(frames * ch * bytesPerSample);
    for (std::uint32_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < ch; ++c) {
            const double v = std::sin(2.0 * 3.14159265 * (440.0 + 110.0 * c) * i / rate);
            if (bits == 8) {
                data.push_back(static_cast<unsigned char>(128 + std::lround(60.0 * v)));
            } else {
                const auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * v));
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
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(ch);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * ch * bytesPerSample);
    u16(ch * bytesPerSample);
    u16(static_cast<std::uint32_t>(bits));
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
    return p;
}

struct Mixer : ::testing::Test {
    std::unique_ptr<sdl::MixerAudioBackend> mixer;
    AudioClip tone, music, blip;
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = sdl::MixerAudioBackend::open();
        ASSERT_NE(mixer, nullptr);
        tone.path = writeWav("tone.wav", 0.5).string();
        music = tone;
        music.streamed = true;
        blip.path = writeWav("blip.wav", 0.05).string();
    }
    void TearDown() override { mixer.reset(); }
};

TEST_F(Mixer, VoicesPauseResumeAndStopOneByOne) {
    const auto a = mixer->play(tone, 1.0f, true), b = mixer->play(tone, 0.5f, true), m = mixer->play(music, 1.0f, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(m, 0u);
    EXPECT_TRUE(mixer->isPlaying(a) && mixer->isPlaying(b) && mixer->isPlaying(m));
    mixer->pause(a);
    EXPECT_FALSE(mixer->isPlaying(a));
    EXPECT_TRUE(mixer->isPlaying(b));
    mixer->resume(a);
    EXPECT_TRUE(mixer->isPlaying(a));
    mixer->stop(b);
    EXPECT_FALSE(mixer->isPlaying(b));
    mixer->resume(b); // a stopped voice stays stopped
    EXPECT_FALSE(mixer->isPlaying(b));
    EXPECT_TRUE(mixer->isPlaying(a));

    // A new streamed clip takes the one music stream; the old voice is over.
    const auto m2 = mixer->play(music, 1.0f, false);
    EXPECT_TRUE(mixer->isPlaying(m2));
    EXPECT_FALSE(mixer->isPlaying(m));
}

TEST_F(Mixer, BackgroundResumesOnlyWhatWasPlaying) {
    const auto playing = mixer->play(tone, 1.0f, true), held = mixer->play(tone, 1.0f, true), m = mixer->play(music, 1.0f, true);
    mixer->pause(held);
    mixer->pauseAll();
    mixer->pauseAll(); // minimised and backgrounded both report
    EXPECT_FALSE(mixer->isPlaying(playing));
    EXPECT_FALSE(mixer->isPlaying(m));
    mixer->resume(held); // the game unpauses while the app is away: it waits for the app
    EXPECT_FALSE(mixer->isPlaying(held));
    mixer->resumeAll();
    EXPECT_TRUE(mixer->isPlaying(playing));
    EXPECT_TRUE(mixer->isPlaying(m));
    EXPECT_TRUE(mixer->isPlaying(held));
    mixer->pause(held);
    mixer->pauseAll();
    mixer->resumeAll();
    EXPECT_FALSE(mixer->isPlaying(held)) << "paused by the game, so not resumed by the app";
}

TEST_F(Mixer, ManySoundsAtOnceAndShortOnesEnd) {
    std::vector<AudioBackend::Voice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(mixer->play(tone, 0.1f, true));
    for (auto v : voices) EXPECT_TRUE(mixer->isPlaying(v));
    const auto shortOne = mixer->play(blip, 1.0f, false);
    EXPECT_TRUE(mixer->isPlaying(shortOne));
    for (int i = 0; i < 300 && mixer->isPlaying(shortOne); ++i) SDL_Delay(10);
    EXPECT_FALSE(mixer->isPlaying(shortOne));
    AudioClip missing;
    missing.path = (tempDir() / "missing.wav").string();
    EXPECT_EQ(mixer->play(missing, 1.0f, false), 0u);
}

TEST_F(Mixer, AShortClipKeepsOnlyItsSamplesAndOnlyTheLastStreamStaysOpen) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    // Half a second of mono at 22050 Hz, converted to the device: the heap grows by the sound
    // itself, not by the loader's conversion room (four times as much and more). Decoded by
    // this thread (never prepared), so the main heap's figures see it.
    const double expected = 0.5 * rate * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return static_cast<double>(m.uordblks + m.hblkhd);
    };
    const double before = heap();
    ASSERT_NE(mixer->play(tone, 1.0f, false), 0u);
    const double grown = heap() - before;
    EXPECT_GT(grown, expected * 0.99);
    EXPECT_LT(grown, expected * 1.25 + 16384);
#else
    ASSERT_NE(mixer->play(tone, 1.0f, false), 0u); // the heap cannot be read here; the rest holds
#endif
    AudioClip other = music;
    other.path = writeWav("other.wav", 0.5).string();
    const auto first = mixer->play(music, 1.0f, true);
    const auto second = mixer->play(other, 1.0f, true);
    EXPECT_EQ(mixer->openStreams(), 1u);
    EXPECT_FALSE(mixer->isPlaying(first));
    EXPECT_TRUE(mixer->isPlaying(second));
    const auto again = mixer->play(music, 1.0f, true); // the first track comes round again
    EXPECT_TRUE(mixer->isPlaying(again));
    EXPECT_FALSE(mixer->isPlaying(second));
    EXPECT_EQ(mixer->openStreams(), 1u);
    mixer->stop(again);
    EXPECT_FALSE(mixer->isPlaying(again));
}

TEST(MixerFallback, NoDeviceMeansNoBackendAndALogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Log::clearRing();
    EXPECT_EQ(sdl::MixerAudioBackend::open(), nullptr);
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

std::vector<unsigned char> samplesOf(const Mix_Chunk* c) {
    return c ? std::vector<unsigned char>(c->abuf, c->abuf + c->alen) : std::vector<unsigned char>{};
}

// Waits, within a few seconds, for the decoding thread to have finished this many clips.
bool awaitAhead(const sdl::MixerAudioBackend& mixer, int clips) {
    for (int i = 0; i < 1000; ++i) {
        if (mixer.clipCounts().ahead >= clips) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Holds the decoding thread at the start of its first clip until released.
struct Gate {
    std::promise<void> entered, release;
    std::shared_future<void> opened = release.get_future().share();
    std::atomic<bool> first{true};
    std::function<void(const std::string&)> hook() {
        return [this](const std::string&) {
            if (!first.exchange(false)) return;
            entered.set_value();
            opened.wait();
        };
    }
};

TEST_F(Mixer, AClipDecodedAheadHasTheSamplesOfOneDecodedAtItsPlay) {
    struct Layout {
        const char* name;
        int rate, channels, bits;
    };
    // Each asks the device's converter for something else: a rate, a channel count, a sample size.
    const Layout layouts[] = {{"mono22k16", 22050, 1, 16}, {"stereo11k8", 11025, 2, 8}, {"stereo44k16", 44100, 2, 16}};
    int ahead = 0, atPlay = 0;
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const std::string base = l.name;
        const AudioClip early = shortClip(writeWav(base + "_early.wav", 0.7, l.rate, l.channels, l.bits));
        const AudioClip late = shortClip(writeWav(base + "_late.wav", 0.7, l.rate, l.channels, l.bits));
        mixer->prepare(early);
        ASSERT_TRUE(awaitAhead(*mixer, ++ahead));
        EXPECT_EQ(mixer->decoded(late.path), nullptr);
        ASSERT_NE(mixer->play(late, 1.0f, false), 0u); // never named before: decoded now
        EXPECT_EQ(mixer->clipCounts().atPlay, ++atPlay);

        Mix_Chunk* reference = Mix_LoadWAV(early.path.c_str()); // what a play decoded before
        ASSERT_NE(reference, nullptr);
        const std::vector<unsigned char> expected = samplesOf(reference);
        Mix_FreeChunk(reference);
        EXPECT_FALSE(expected.empty());
        EXPECT_TRUE(samplesOf(mixer->decoded(early.path)) == expected);
        EXPECT_TRUE(samplesOf(mixer->decoded(late.path)) == expected);

        const auto v = mixer->play(early, 1.0f, false);
        EXPECT_TRUE(mixer->isPlaying(v));
        EXPECT_EQ(mixer->clipCounts().atPlay, atPlay) << "the clip decoded ahead is not decoded again";
    }
    EXPECT_EQ(mixer->clipCounts().raced, 0);
    // Streamed and silent clips are not the thread's: music keeps its stream.
    AudioClip silent = tone;
    silent.silent = true;
    mixer->prepare(music);
    mixer->prepare(silent);
    EXPECT_EQ(mixer->decoded(music.path), nullptr);
}

TEST_F(Mixer, APlayBeforeItsClipIsReadySoundsAtOnce) {
    Gate gate;
    mixer->setDecodeHook(gate.hook());
    const AudioClip first = shortClip(writeWav("first.wav", 0.6)), second = shortClip(writeWav("second.wav", 0.6));
    mixer->prepare(first);
    mixer->prepare(second);
    gate.entered.get_future().wait(); // the thread is held on the first; the second waits its turn

    // Neither waits for the thread: the one not begun and the one it is on are decoded by the play.
    const auto b = mixer->play(second, 1.0f, false);
    const auto a = mixer->play(first, 1.0f, false);
    EXPECT_TRUE(mixer->isPlaying(a));
    EXPECT_TRUE(mixer->isPlaying(b));
    const Mix_Chunk* playing = mixer->decoded(first.path);
    ASSERT_NE(playing, nullptr);
    auto counts = mixer->clipCounts();
    EXPECT_EQ(counts.atPlay, 2);
    EXPECT_EQ(counts.raced, 1);

    // The thread's copy, finished later, is thrown away: the sound playing keeps its samples.
    gate.release.set_value();
    for (int i = 0; i < 1000 && mixer->clipCounts().late == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    counts = mixer->clipCounts();
    EXPECT_EQ(counts.late, 1);
    EXPECT_EQ(counts.ahead, 0) << "the thread passes over the clip the play decoded";
    EXPECT_EQ(mixer->decoded(first.path), playing);
    EXPECT_TRUE(mixer->isPlaying(a));
    Mix_Chunk* reference = Mix_LoadWAV(first.path.c_str());
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(samplesOf(mixer->decoded(first.path)) == samplesOf(reference));
    Mix_FreeChunk(reference);
}

TEST_F(Mixer, AClipThatCannotBeDecodedPlaysNothingAndIsReportedOnce) {
    std::ofstream(tempDir() / "junk.wav", std::ios::binary) << "JUNK not a sound at all";
    std::ofstream(tempDir() / "cut.wav", std::ios::binary) << "RIFF\x24\x00\x00\x00WAVEfmt ";
    const char* files[] = {"missing.wav", "junk.wav", "cut.wav"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const AudioClip bad = shortClip(tempDir() / name);
        Log::clearRing();
        mixer->prepare(bad);
        // Whether the thread got to it first or not, every play is silent and one line tells why.
        EXPECT_EQ(mixer->play(bad, 1.0f, false), 0u);
        EXPECT_EQ(mixer->play(bad, 1.0f, false), 0u);
        int lines = 0;
        for (const std::string& line : Log::recent(Log::ringCapacity))
            if (line.find("cannot load") != std::string::npos && line.find(name) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
    }
    EXPECT_NE(mixer->play(tone, 1.0f, false), 0u) << "the thread goes on with other clips";
}

TEST(MixerClose, WhileAClipIsBeingDecodedIsClean) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "shut down");
        auto mixer = sdl::MixerAudioBackend::open();
        ASSERT_NE(mixer, nullptr);
        Gate gate;
        mixer->setDecodeHook(gate.hook());
        std::vector<AudioClip> clips;
        for (int i = 0; i < 4; ++i) clips.push_back(shortClip(writeWav("closing" + std::to_string(i) + ".wav", 0.8)));
        for (const AudioClip& c : clips) mixer->prepare(c);
        gate.entered.get_future().wait();
        // Let the decode go on while the device closes: closing waits for it, drops the rest,
        // and frees what it made. Released later than closing the dummy device takes alone.
        std::atomic<bool> released{false};
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            released = true;
            gate.release.set_value();
        });
        if (destroy) {
            mixer.reset();
            EXPECT_TRUE(released) << "the decode ran to its end before the device went";
        } else {
            mixer->shutdown();
            EXPECT_TRUE(released) << "the decode ran to its end before the device closed";
            EXPECT_FALSE(mixer->isOpen());
            EXPECT_EQ(mixer->play(clips[1], 1.0f, false), 0u);
            mixer->prepare(clips[2]); // nothing starts again
            EXPECT_LE(mixer->clipCounts().ahead, 1);
            mixer.reset();
        }
        releaser.join();
    }
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
