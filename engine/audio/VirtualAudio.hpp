#pragma once
// The backend used headless and in tests: no device, a clock per voice advanced by
// update(), so a clip stops being "playing" exactly when its sound would have ended.
// It also remembers what was played, which tests read.
#include "engine/audio/AudioBackend.hpp"

#include <map>
#include <string>
#include <vector>

namespace eng {

class VirtualAudioBackend final : public AudioBackend {
public:
    Voice play(const AudioClip& clip, float volume, bool loop) override;
    void pause(Voice v) override;
    void resume(Voice v) override;
    void stop(Voice v) override;
    bool isPlaying(Voice v) const override;
    void setVolume(Voice v, float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void update(float unscaledSeconds) override;

    // The installed backend when it is a virtual one, else null.
    static VirtualAudioBackend* active();

    // For tests.
    int playCount(const std::string& clipName) const; // plays started since the last reset
    int totalPlays() const { return totalPlays_; }
    std::vector<std::string> playingClips() const; // clip names of the playing voices, in start order
    bool isPaused(Voice v) const;
    double position(Voice v) const; // seconds into the clip (wrapped for loops); -1 for no such voice
    float volume(Voice v) const;    // -1 for no such voice
    std::size_t voiceCount() const { return voices_.size(); } // playing or paused
    void reset(); // forgets every voice and every count

private:
    struct VoiceState {
        std::string clipName;
        double duration = 0.0;
        double position = 0.0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        bool pausedByAll = false; // paused by pauseAll, so resumeAll brings it back
    };
    const VoiceState* find(Voice v) const;
    VoiceState* find(Voice v);

    std::map<Voice, VoiceState> voices_; // ordered by id, which is start order
    std::map<std::string, int> playCounts_;
    int totalPlays_ = 0;
    bool suspended_ = false; // between pauseAll and resumeAll
};

} // namespace eng
