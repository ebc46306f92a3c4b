/*
 * Ties each source to at most one backend voice and drives the backend's clock. play() stores the
 * voice that the other calls act on, and stop() clears it together with the pause flag. Disabling
 * or destroying a source ends its sound.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void AudioSystem::run(Scene& scene) {
    // One clock for the process: a scene that is not the current one must not advance it twice.
    if (&scene != Scene::current()) return;
    AudioBackend::current().update(Time::unscaledDelta());
}

namespace {
// The finite test comes first because clamp would let NaN through; NaN and infinities become
// silence.
float usable(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
} // namespace

void AudioSource::onCreate() { scene().system<AudioSystem>(); }

void AudioSource::onEnable() {
    if (playOnEnable && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
    // Runs before the checks, so a play() that cannot start still silences the old sound.
    stop();
    if (!clip || !isLive()) return;
    voice_ = AudioBackend::current().play(*clip, usable(volume), loop);
}

void AudioSource::pause() {
    if (!voice_) return;
    AudioBackend::current().pause(voice_);
    paused_ = true;
}

void AudioSource::unPause() {
    if (!voice_ || !paused_) return;
    AudioBackend::current().resume(voice_);
    paused_ = false;
}

void AudioSource::stop() {
    if (voice_) AudioBackend::current().stop(voice_);
    voice_ = 0;
    paused_ = false;
}

bool AudioSource::isPlaying() const { return voice_ && AudioBackend::current().isPlaying(voice_); }

bool AudioSource::isPaused() const { return voice_ && paused_; }

void AudioSource::setClip(std::shared_ptr<const AudioClip> newClip) {
    if (newClip == clip) return;
    // The voice belongs to the old clip, so it ends before the clip is replaced.
    stop();
    clip = std::move(newClip);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_) AudioBackend::current().setVolume(voice_, usable(v));
}

} // namespace eng
