#pragma once
// Sound through SDL_mixer: short clips decoded whole and mixed on channels (many at
// once), streamed clips (music) through the single music stream.
#include "engine/audio/AudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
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

private:
    MixerAudioBackend() = default;
    struct VoiceState {
        int channel = -1; // -1: the music stream
        bool paused = false;
    };
    const VoiceState* find(Voice v) const;
    // A short clip decoded in the device's format, kept in a buffer of its own size.
    struct Sound {
        Mix_Chunk* chunk = nullptr; // null: the file could not be read; not tried again
        std::unique_ptr<Uint8[]> samples;
    };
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
    std::unordered_map<std::string, Sound> chunks_;
    // Only the stream last played stays open: each holds a decoder and its file.
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::unordered_set<std::string> unreadable_; // streams that failed to open
};

} // namespace eng::sdl
