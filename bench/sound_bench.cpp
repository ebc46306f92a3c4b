// A short clip's play on SDL's dummy sound device: its first play when the clip was decoded
// at that play (as every first play was once), when it was decoded ahead on the sound
// thread, and a later play; through the desktop's own mixer (Device) and the mixer
// library's backend (MixerLibrary, the browser's). Each first play is of a copy of the
// shipped clip under a name the backend has not seen, so one device serves every iteration.
#include "engine/audio/AudioClip.hpp"
#include "engine/platform/sdl/DeviceAudio.hpp"
#include "engine/platform/sdl/MixerAudio.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;
using eng::AudioClip;
using eng::sdl::DeviceAudioBackend;
using eng::sdl::MixerAudioBackend;

const char* const clips[] = {"click.wav", "win.wav", "clap1.wav", "clap2.wav", "clap3.wav"};

template <class Backend> struct Device {
    std::unique_ptr<Backend> mixer;
    fs::path dir;
    int copies = 0;
    Device() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        mixer = Backend::open();
        dir = fs::temp_directory_path() / ("snapfit_sound_bench_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    ~Device() {
        mixer.reset();
        fs::remove_all(dir);
    }
    // A clip the mixer has never seen, with the shipped clip's bytes.
    AudioClip fresh(const char* name) {
        AudioClip c;
        c.path = (dir / (std::to_string(copies++) + "_" + name)).string();
        fs::copy_file(fs::path(SNAPFIT_ASSETS) / "sounds" / name, c.path);
        c.name = name;
        return c;
    }

};

// SDL's dummy driver has one output device: one backend is open at a time.
std::function<void()> closeOpenDevice;
template <class Backend> Device<Backend>& deviceFor() {
    static std::unique_ptr<Device<Backend>> d;
    if (!d) {
        if (closeOpenDevice) closeOpenDevice();
        d = std::make_unique<Device<Backend>>();
        closeOpenDevice = [] { d.reset(); };
    }
    return *d;
}

template <class Backend> void firstPlay(benchmark::State& state, bool ahead) {
    auto& d = deviceFor<Backend>();
    if (!d.mixer) {
        state.SkipWithError("no sound device");
        return;
    }
    const char* name = clips[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        const AudioClip clip = d.fresh(name);
        if (ahead) {
            const int before = d.mixer->clipCounts().ahead;
            d.mixer->prepare(clip);
            while (d.mixer->clipCounts().ahead == before) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.ResumeTiming();
        const auto voice = d.mixer->play(clip, 0.0f, false);
        benchmark::DoNotOptimize(voice);
        state.PauseTiming();
        d.mixer->stop(voice);
        state.ResumeTiming();
    }
    state.SetLabel(name);
}

template <class Backend> void BM_FirstPlayDecodedAtPlay(benchmark::State& state) { firstPlay<Backend>(state, false); }
template <class Backend> void BM_FirstPlayDecodedAhead(benchmark::State& state) { firstPlay<Backend>(state, true); }

template <class Backend> void BM_LaterPlay(benchmark::State& state) {
    auto& d = deviceFor<Backend>();
    if (!d.mixer) {
        state.SkipWithError("no sound device");
        return;
    }
    const char* name = clips[state.range(0)];
    const AudioClip clip = d.fresh(name);
    d.mixer->stop(d.mixer->play(clip, 0.0f, false));
    for (auto _ : state) {
        const auto voice = d.mixer->play(clip, 0.0f, false);
        benchmark::DoNotOptimize(voice);
        state.PauseTiming();
        d.mixer->stop(voice);
        state.ResumeTiming();
    }
    state.SetLabel(name);
}

// Every first play keeps its decoded copy, so the first-play runs are kept short.
// Registered backend by backend, so each opens the device once.
BENCHMARK_TEMPLATE(BM_FirstPlayDecodedAtPlay, DeviceAudioBackend)->DenseRange(0, 4)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FirstPlayDecodedAhead, DeviceAudioBackend)->DenseRange(0, 4)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LaterPlay, DeviceAudioBackend)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FirstPlayDecodedAtPlay, MixerAudioBackend)->DenseRange(0, 4)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FirstPlayDecodedAhead, MixerAudioBackend)->DenseRange(0, 4)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LaterPlay, MixerAudioBackend)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
