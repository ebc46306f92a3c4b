#pragma once
// Sound through SDL_mixer: short clips decoded whole and mixed on channels (many at
// once), streamed clips (music) through the single music stream. Short clips are decoded
// on a thread of their own as soon as they are named, so their first play costs a frame
// no more than any later one; a play that comes before its clip is ready decodes it itself.
#include "engine/audio/AudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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

    // How the short clips were decoded: ahead on the thread, or by their first play (some of
    // them while the thread was on them too, whose late copies it then threw away).
    struct ClipCounts {
        int ahead = 0;
        int atPlay = 0;
        int raced = 0;
        int late = 0;
    };
    ClipCounts clipCounts() const;
    // A clip's decoded chunk once it is ready, else null; never waits.
    const Mix_Chunk* decoded(const std::string& path) const;
    // For tests: called on the decoding thread as it begins each clip.
    void setDecodeHook(std::function<void(const std::string& path)> hook);

private:
    MixerAudioBackend() = default;
    struct VoiceState {
        int channel = -1; // -1: the music stream
        bool paused = false;
    };
    const VoiceState* find(Voice v) const;
    // A short clip decoded in the device's format, kept in a buffer of its own size.
    struct Sound {
        enum class State { queued, decoding, ready };
        State state = State::queued;
        Mix_Chunk* chunk = nullptr; // null once ready: the file could not be read; not tried again
        std::unique_ptr<Uint8[]> samples;
        std::string error; // why it could not be read, logged by its first play
    };
    static Sound decode(const std::string& path);
    static void discard(Sound& sound);
    Mix_Chunk* chunk(const std::string& path);
    void decodeAhead();
    void stopDecoding();
    Mix_Music* music(const std::string& path);
    void closeMusic();

    bool open_ = false;
    Voice nextVoice_ = 1;
    std::unordered_map<Voice, VoiceState> voices_;
    std::vector<Voice> channelVoice_; // which voice owns each channel now
    Voice musicVoice_ = 0;
    std::vector<Voice> pausedByApp_;
    bool appPaused_ = false;
    // The short clips, shared with the decoding thread: every Sound is read and written under
    // clipsLock_, and an entry is never removed while the thread runs.
    mutable std::mutex clipsLock_;
    std::condition_variable clipQueued_;
    std::unordered_map<std::string, Sound> chunks_;
    std::deque<std::string> toDecode_;
    bool stopDecoding_ = false;
    ClipCounts counts_;
    std::function<void(const std::string&)> decodeHook_;
    // Started by the first clip queued, joined before the device closes. An SDL thread, so
    // SDL frees what it keeps per thread (its error text) when the thread ends.
    SDL_Thread* decoder_ = nullptr;
    bool decoderFailed_ = false; // no thread to be had: each clip is decoded by its first play
    // Only the stream last played stays open: each holds a decoder and its file.
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::unordered_set<std::string> unreadable_; // streams that failed to open
};

} // namespace eng::sdl
