#pragma once
// Plays one clip at a time through the installed backend. Fields are set from
// templates or by code; a null clip means none assigned, and play() then does nothing.
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

#include <memory>

namespace eng {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f; // 0..1; values outside are clamped when used
    bool loop = false;
    bool playOnEnable = false;

    // From the beginning, stopping what this source was playing. Nothing without a clip
    // or while the source is not live.
    void play();
    void pause();   // holds the position; unPause() continues from it
    void unPause();
    void stop();
    bool isPlaying() const; // false when paused, stopped, ended or never started
    bool isPaused() const;
    // A different clip (or none) stops the current sound; the same clip changes nothing.
    void setClip(std::shared_ptr<const AudioClip> newClip);
    void setVolume(float v); // applies to the sound already playing too

    AudioBackend::Voice voice() const { return voice_; }
    std::string_view typeName() const override { return "AudioSource"; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioBackend::Voice voice_ = 0;
    bool paused_ = false;
};

} // namespace eng
