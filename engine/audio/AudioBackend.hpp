#pragma once
// Where sound goes: the SDL mixer in a window, a virtual clock headless. Installed
// once by the front end; AudioSource talks only to this.
#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <memory>

namespace eng {

class AudioBackend {
public:
    using Voice = std::uint64_t; // 0 = no voice
    virtual ~AudioBackend() = default;
    // A clip the game may play: a backend can get it ready off the frame that first plays it.
    // A play never depends on it.
    virtual void prepare(const AudioClip& clip) { (void)clip; }
    virtual Voice play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void pause(Voice v) = 0;
    virtual void resume(Voice v) = 0;
    virtual void stop(Voice v) = 0;
    virtual bool isPlaying(Voice v) const = 0; // false when paused, stopped or ended
    virtual void setVolume(Voice v, float volume) = 0;
    // App minimised / back: every playing voice pauses, and only those resume.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Real seconds since the last frame; the virtual clock advances by it.
    virtual void update(float unscaledSeconds) { (void)unscaledSeconds; }

    static AudioBackend& current(); // a virtual-clock backend until one is installed
    static void install(std::unique_ptr<AudioBackend> backend);
};

} // namespace eng
