#pragma once
// Sound through SDL_mixer (the browser's): short clips decoded whole and mixed on channels
// (many at once), streamed clips (music) through the single music stream. Short clips are
// decoded ahead on a thread of their own (ClipsAhead).
#include "engine/audio/AudioBackend.hpp"
#include "engine/platform/sdl/ClipsAhead.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng::sdl {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the default output device; null and a log line when none opens.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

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
    bool isOpen() const { return open_; }

    // Streams kept open: the one last played, or none.
    std::size_t openStreams() const { return music_ ? 1 : 0; }

    ClipCounts clipCounts() const { return clips_.counts(); }
    // A clip's decoded chunk once it is ready, else null; never waits.
    const Mix_Chunk* decoded(const std::string& path) const;
    // For tests: called on the decoding thread as it begins each clip.
    void setDecodeHook(std::function<void(const std::string& path)> hook);

private:
    MixerAudioBackend();
    struct VoiceState {
        int channel = -1; // -1: the music stream
        bool paused = false;
    };
    const VoiceState* find(Voice v) const;
    // A short clip decoded in the device's format, kept in a buffer of its own size.
    struct Sound {
        std::unique_ptr<Uint8[]> samples;
        struct Free {
            void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
        };
        std::unique_ptr<Mix_Chunk, Free> chunk; // goes first: it points into the samples
    };
    static bool decode(const std::string& path, Sound& out, std::string& error);
    Mix_Chunk* chunk(const std::string& path);
    Mix_Music* music(const std::string& path);
    void closeMusic();

    bool open_ = false;
    Voice nextVoice_ = 1;
    std::unordered_map<Voice, VoiceState> voices_;
    std::vector<Voice> channelVoice_; // which voice owns each channel now
    Voice musicVoice_ = 0;
    std::vector<Voice> pausedByApp_;
    bool appPaused_ = false;
    ClipsAhead<Sound> clips_;
    // Only the stream last played stays open: each holds a decoder and its file.
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::unordered_set<std::string> unreadable_; // streams that failed to open
};

} // namespace eng::sdl
