#pragma once
// Sound mixed by the game itself on SDL's audio device: short clips decoded whole into the
// device's format (ahead, on ClipsAhead's thread) and played on channels, as many at once as
// are asked for; one music stream decoded as it plays (OGG Vorbis, or a WAV) and resampled
// to the device. The sum is taken the way a channel mixer does it: each voice scaled on the
// 0..128 volume scale and added with clamping, music first, then the channels in order.
//
// Everything the device's callback reads lives under the device lock: the callback holds it
// while it mixes, and the game's thread takes it for every change.
#include "engine/audio/AudioBackend.hpp"
#include "engine/platform/sdl/ClipsAhead.hpp"

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng::sdl {

class DeviceAudioBackend : public AudioBackend {
public:
    // Opens the default output device; null and a log line when none opens.
    static std::unique_ptr<DeviceAudioBackend> open();
    ~DeviceAudioBackend() override;

    // Queues a short clip for the decoding thread; streamed and silent clips are left alone.
    void prepare(const AudioClip& clip) override;
    Voice play(const AudioClip& clip, float volume, bool loop) override;
    void pause(Voice v) override;
    void resume(Voice v) override;
    void stop(Voice v) override;
    bool isPlaying(Voice v) const override;
    void setVolume(Voice v, float volume) override;
    void pauseAll() override;
    void resumeAll() override;

    // Closes the device; afterwards nothing plays. Called before SDL shuts down, since the
    // installed backend itself may outlive it.
    void shutdown();
    bool isOpen() const { return device_ != 0; }

    // Streams kept open: the one last played, or none.
    std::size_t openStreams() const { return music_ ? 1 : 0; }
    ClipCounts clipCounts() const { return clips_.counts(); }
    // A short clip's samples in the device's format once ready, else null; never waits.
    const std::vector<Uint8>* decoded(const std::string& path) const;
    // For tests: called on the decoding thread as it begins each clip.
    void setDecodeHook(std::function<void(const std::string& path)> hook) { clips_.setHook(std::move(hook)); }

    // The format everything is mixed in (what the device gave).
    const SDL_AudioSpec& format() const { return format_; }
    // For tests: the device stops pulling, so that only mix() takes sound from the voices.
    void holdDevice();
    // The next bytes of the mix, exactly as the device would be given them.
    void mix(Uint8* out, int bytes);

private:
    DeviceAudioBackend();
    using Samples = std::vector<Uint8>;
    static bool decode(const SDL_AudioSpec& to, const std::string& path, Samples& out, std::string& error);
    static void SDLCALL callback(void* self, Uint8* out, int bytes);
    void mixLocked(Uint8* out, int bytes); // under the device lock
    struct Channel {
        const Uint8* data = nullptr; // the clip's samples, owned by clips_
        std::size_t bytes = 0, at = 0;
        Voice voice = 0; // 0: free (never used, stopped or ended)
        int volume = 0;  // 0..128
        bool loop = false;
        bool paused = false; // by the game
        bool held = false;   // by the app going to the background
    };
    Channel* channelOf(Voice v); // under the device lock
    const Channel* channelOf(Voice v) const;
    class Music;
    std::unique_ptr<Music> openMusic(const std::string& path, std::string& error) const;

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec format_{};
    Voice nextVoice_ = 1;
    bool appPaused_ = false; // the game's thread's own
    // Read by the callback: under the device lock.
    std::vector<Channel> channels_;
    std::unique_ptr<Music> music_; // only the stream last played stays open: a decoder and its file
    std::vector<Uint8> scratch_;   // the music's piece of a callback
    // The game's thread's own.
    std::unordered_set<std::string> unreadable_; // streams that failed to open
    ClipsAhead<Samples> clips_;
};

} // namespace eng::sdl
