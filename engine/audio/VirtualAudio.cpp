#include "engine/audio/VirtualAudio.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Voice ids are unique across backends, so a source holding a voice of a replaced
// backend can never stop someone else's sound on the new one.
AudioBackend::Voice nextVoice = 0;

float clampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
} // namespace

VirtualAudioBackend* VirtualAudioBackend::active() { return dynamic_cast<VirtualAudioBackend*>(&current()); }

const VirtualAudioBackend::VoiceState* VirtualAudioBackend::find(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

VirtualAudioBackend::VoiceState* VirtualAudioBackend::find(Voice v) {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioBackend::Voice VirtualAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
    ++totalPlays_;
    ++playCounts_[clip.name];
    // A clip of no length is over before it is heard, unless it loops.
    if (!loop && !(clip.duration > 0.0)) return 0;
    const Voice v = ++nextVoice;
    VoiceState s;
    s.clipName = clip.name;
    s.duration = clip.duration;
    s.volume = clampVolume(volume);
    s.loop = loop;
    voices_.emplace(v, std::move(s));
    return v;
}

void VirtualAudioBackend::pause(Voice v) {
    if (VoiceState* s = find(v)) {
        s->paused = true;
        s->pausedByAll = false; // paused on purpose: resumeAll leaves it
    }
}

void VirtualAudioBackend::resume(Voice v) {
    VoiceState* s = find(v);
    if (!s || !s->paused) return;
    // While the app is away a resumed voice waits for it, as the mixer's does.
    s->paused = suspended_;
    s->pausedByAll = suspended_;
}

void VirtualAudioBackend::stop(Voice v) { voices_.erase(v); }

bool VirtualAudioBackend::isPlaying(Voice v) const {
    const VoiceState* s = find(v);
    return s && !s->paused;
}

void VirtualAudioBackend::setVolume(Voice v, float volume) {
    if (VoiceState* s = find(v)) s->volume = clampVolume(volume);
}

void VirtualAudioBackend::pauseAll() {
    suspended_ = true;
    for (auto& [id, s] : voices_)
        if (!s.paused) {
            s.paused = true;
            s.pausedByAll = true;
        }
}

void VirtualAudioBackend::resumeAll() {
    suspended_ = false;
    for (auto& [id, s] : voices_)
        if (s.pausedByAll) {
            s.paused = false;
            s.pausedByAll = false;
        }
}

void VirtualAudioBackend::update(float unscaledSeconds) {
    if (!(unscaledSeconds > 0.0f) || !std::isfinite(unscaledSeconds)) return;
    const double dt = unscaledSeconds;
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceState& s = it->second;
        if (!s.paused) {
            s.position += dt;
            if (s.loop) {
                if (s.duration > 0.0) s.position = std::fmod(s.position, s.duration);
            } else if (s.position >= s.duration) {
                it = voices_.erase(it); // ended: the voice is gone, as a mixer frees its channel
                continue;
            }
        }
        ++it;
    }
}

int VirtualAudioBackend::playCount(const std::string& clipName) const {
    auto it = playCounts_.find(clipName);
    return it == playCounts_.end() ? 0 : it->second;
}

std::vector<std::string> VirtualAudioBackend::playingClips() const {
    std::vector<std::string> out;
    for (const auto& [id, s] : voices_)
        if (!s.paused) out.push_back(s.clipName);
    return out;
}

bool VirtualAudioBackend::isPaused(Voice v) const {
    const VoiceState* s = find(v);
    return s && s->paused;
}

double VirtualAudioBackend::position(Voice v) const {
    const VoiceState* s = find(v);
    return s ? s->position : -1.0;
}

float VirtualAudioBackend::volume(Voice v) const {
    const VoiceState* s = find(v);
    return s ? s->volume : -1.0f;
}

void VirtualAudioBackend::reset() {
    voices_.clear();
    playCounts_.clear();
    totalPlays_ = 0;
    suspended_ = false;
}

} // namespace eng
