/*
 * Plays clips through SDL_mixer and hands out a number, the voice, for each one started. play()
 * takes a chunk from clips_ or the single music stream, starts it, and records the voice in
 * voices_ and as the present owner of its channel (channelVoice_) or of the stream (musicVoice_).
 * The other voice calls go through find(), which compares the two records, so an old number cannot
 * touch a newer sound on the same channel. pauseAll() and resumeAll() lay an app-wide pause over
 * each voice's own paused flag. open() must succeed first, and after shutdown() the voice calls do
 * nothing.
 */
#include "engine/platform/sdl/MixerAudio.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::sdl {
namespace {
// Maps 0..1 to the mixer's 0..128, clamping first: 0.3 gives 38.4, rounded to 38, and 1.7 gives
// 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("audio: no audio system (") + SDL_GetError() + "), using the silent clock");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(std::string("audio: no output device (") + Mix_GetError() + "), using the silent clock");
        // Each failure undoes just the steps that had succeeded, in reverse order, so the caller
        // can go on without sound.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0)
        log("audio: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels, " +
            std::to_string(SDL_AUDIO_BITSIZE(format)) + "-bit");
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    b->open_ = true;
    // One entry for each channel the mixer really allocated, since its channel numbers index this
    // table; 0 means no voice, as voices count from 1.
    b->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(16)), 0);
    return b;
}

namespace {
// Only a WAV file is read by the mixer without its music decoders, which the decoding
// thread leaves to the one that plays music.
bool isWav(const std::string& path) {
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    if (!in) return false;
    char magic[4] = {};
    // A file shorter than four bytes fails the count and is not taken for a WAV.
    const bool riff = SDL_RWread(in, magic, 1, 4) == 4 && std::memcmp(magic, "RIFF", 4) == 0;
    SDL_RWclose(in);
    return riff;
}
} // namespace

MixerAudioBackend::MixerAudioBackend() : clips_(&MixerAudioBackend::decode, &isWav) {}

MixerAudioBackend::~MixerAudioBackend() { shutdown(); }

void MixerAudioBackend::shutdown() {
    if (!open_) return;
    // Cleared first, so a second call, such as the destructor's after an explicit shutdown,
    // returns at once.
    open_ = false;
    clips_.stop();
    clips_.logCounts();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Playback was halted above, so nothing is still reading the samples given up here, and chunks
    // and music are freed while the mixer is still open.
    clips_.clear();
    closeMusic();
    voices_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::decode(const std::string& path, Sound& out, std::string& error) {
    Mix_Chunk* decoded = Mix_LoadWAV(path.c_str());
    if (!decoded) {
        error = Mix_GetError(); // this thread's own error text
        return false;
    }
    // The loader keeps the buffer it converted in, sized for the conversion's widest step:
    // several times the sound itself for a mono clip at a low rate. Kept in one of its own size.
    const Uint32 bytes = decoded->alen;
    std::unique_ptr<Uint8[]> samples(bytes > 0 ? new Uint8[bytes] : nullptr);
    // This chunk only points at the samples and does not own them: Mix_FreeChunk will free the
    // chunk alone, and the buffer has to live as long as it does.
    Mix_Chunk* exact = samples ? Mix_QuickLoad_RAW(samples.get(), bytes) : nullptr;
    if (!exact) {
        // An empty clip, or a failure to make the second chunk, keeps the loader's own chunk,
        // which owns its buffer; out.samples is then not needed.
        out.chunk.reset(decoded);
        return true;
    }
    std::memcpy(samples.get(), decoded->abuf, bytes);
    exact->volume = decoded->volume;
    Mix_FreeChunk(decoded);
    out.samples = std::move(samples);
    out.chunk.reset(exact);
    return true;
}

void MixerAudioBackend::prepare(const AudioClip& clip) {
    if (!open_ || clip.silent || clip.streamed || clip.path.empty()) return;
    clips_.queue(clip.path);
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    const Sound* s = clips_.forPlay(path);
    return s ? s->chunk.get() : nullptr;
}

const Mix_Chunk* MixerAudioBackend::decoded(const std::string& path) const {
    const Sound* s = clips_.ready(path);
    return s ? s->chunk.get() : nullptr;
}

void MixerAudioBackend::setDecodeHook(std::function<void(const std::string&)> hook) { clips_.setHook(std::move(hook)); }

Mix_Music* MixerAudioBackend::music(const std::string& path) {
    // Playing the same path again reuses the open stream instead of loading it anew.
    if (music_ && path == musicPath_) return music_;
    // Checked before closeMusic(), so asking again for a stream known to fail leaves the present
    // one open.
    if (unreadable_.contains(path)) return nullptr; // reported once
    closeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("audio: cannot load " + Log::escape(path) + ": " + Mix_GetError());
        unreadable_.insert(path);
        return nullptr;
    }
    musicPath_ = path;
    return music_;
}

void MixerAudioBackend::closeMusic() {
    if (!music_) return;
    Mix_FreeMusic(music_); // halts it first if it is playing
    music_ = nullptr;
    musicPath_.clear();
    // No voice owns the stream any more, so find() treats earlier music voices as over.
    musicVoice_ = 0;
}

// Tells whether a voice still owns its channel or the stream, not whether it is still sounding. If
// voice 5 ended on channel 3 and voice 9 was started there, channelVoice_[3] is 9 and find(5)
// gives null. The pointer is good only until the voice's entry is erased.
const MixerAudioBackend::VoiceState* MixerAudioBackend::find(Voice v) const {
    auto it = voices_.find(v);
    if (it == voices_.end()) return nullptr;
    const VoiceState& s = it->second;
    // A voice whose channel or stream has since been given to another voice is over.
    if (s.channel < 0 ? musicVoice_ != v : channelVoice_[static_cast<std::size_t>(s.channel)] != v) return nullptr;
    return &s;
}

// Returns 0, which is never a voice, when the clip is silent, cannot be loaded or cannot be
// started.
AudioBackend::Voice MixerAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
    if (!open_ || clip.silent) return 0;
    // Forget voices that have ended so the table stays small.
    std::erase_if(voices_, [this](const auto& kv) {
        const VoiceState* s = find(kv.first);
        return !s || (!s->paused && !(s->channel < 0 ? Mix_PlayingMusic() : Mix_Playing(s->channel)));
    });
    const Voice v = nextVoice_++;
    if (clip.streamed) {
        Mix_Music* m = music(clip.path);
        // For music and channels alike, -1 repeats without end and 0 plays once.
        if (!m || Mix_PlayMusic(m, loop ? -1 : 0) != 0) return 0;
        Mix_VolumeMusic(mixVolume(volume));
        // Takes the stream over from any earlier music voice, which find() then reports as over,
        // even when both play the same file.
        musicVoice_ = v;
        voices_[v] = VoiceState{-1, false};
        return v;
    }
    Mix_Chunk* c = chunk(clip.path);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) { // every channel busy: add more rather than cut a sound
        const int had = Mix_AllocateChannels(-1);
        // Doubles the channels, 16 to 32 the first time; the table grows with them, the new
        // entries unowned, before a new channel number can index it.
        channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(had * 2)), 0);
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (channel < 0) return 0;
    }
    // A channel keeps the volume of its last sound, so it is set at every start.
    Mix_Volume(channel, mixVolume(volume));
    channelVoice_[static_cast<std::size_t>(channel)] = v;
    voices_[v] = VoiceState{channel, false};
    return v;
}

void MixerAudioBackend::pause(Voice v) {
    const VoiceState* s = find(v);
    if (!s || !open_) return;
    if (s->channel < 0) Mix_PauseMusic();
    else Mix_Pause(s->channel);
    // find() gives a const pointer, so the flag is written through the table; the entry is known
    // to exist.
    voices_[v].paused = true;
}

void MixerAudioBackend::resume(Voice v) {
    const VoiceState* s = find(v);
    if (!s || !open_ || !s->paused) return;
    voices_[v].paused = false;
    if (appPaused_) { // the app is in the background: it plays when the app comes back
        // A voice can be listed twice, if it was playing at pauseAll() and then paused and
        // resumed; resuming it a second time changes nothing.
        pausedByApp_.push_back(v);
        return;
    }
    if (s->channel < 0) Mix_ResumeMusic();
    else Mix_Resume(s->channel);
}

void MixerAudioBackend::stop(Voice v) {
    const VoiceState* s = find(v);
    if (!s || !open_) return;
    if (s->channel < 0) {
        Mix_HaltMusic();
        // Only the ownership is dropped: the stream stays open, ready for the same path.
        musicVoice_ = 0;
    } else {
        Mix_HaltChannel(s->channel);
        channelVoice_[static_cast<std::size_t>(s->channel)] = 0;
    }
    // Comes last, because s points into this entry.
    voices_.erase(v);
}

bool MixerAudioBackend::isPlaying(Voice v) const {
    const VoiceState* s = find(v);
    if (!s || !open_ || s->paused || appPaused_) return false;
    if (s->channel < 0) return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    return Mix_Playing(s->channel) != 0 && Mix_Paused(s->channel) == 0;
}

void MixerAudioBackend::setVolume(Voice v, float volume) {
    const VoiceState* s = find(v);
    if (!s || !open_) return;
    if (s->channel < 0) Mix_VolumeMusic(mixVolume(volume));
    else Mix_Volume(s->channel, mixVolume(volume));
}

void MixerAudioBackend::pauseAll() {
    // A repeated call must not rebuild the list: isPlaying() is false for every voice during the
    // app's pause, so the list would come out empty and nothing would resume.
    if (appPaused_ || !open_) return;
    pausedByApp_.clear();
    for (const auto& [v, s] : voices_)
        if (isPlaying(v)) pausedByApp_.push_back(v);
    // Set only after the list is made, since isPlaying() reads it. Voices already paused on their
    // own are not listed and so stay paused later.
    appPaused_ = true;
    for (Voice v : pausedByApp_) {
        const VoiceState& s = voices_[v];
        if (s.channel < 0) Mix_PauseMusic();
        else Mix_Pause(s.channel);
    }
}

void MixerAudioBackend::resumeAll() {
    if (!appPaused_ || !open_) return;
    appPaused_ = false;
    for (Voice v : pausedByApp_) {
        const VoiceState* s = find(v);
        // Voices stopped, replaced or paused individually while the app was away are left as they
        // are.
        if (!s || s->paused) continue;
        if (s->channel < 0) Mix_ResumeMusic();
        else Mix_Resume(s->channel);
    }
    pausedByApp_.clear();
}

} // namespace eng::sdl
