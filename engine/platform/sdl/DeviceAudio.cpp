#include "engine/platform/sdl/DeviceAudio.hpp"

#include "engine/core/Log.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace eng::sdl {
namespace {

constexpr int maxVolume = 128; // the scale SDL_MixAudioFormat takes

int deviceVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * maxVolume)); }

enum class Kind { missing, wav, ogg, other };

// A sound file opened once: its kind read from its first bytes, then the handle given, rewound,
// to the decoder of that kind (which closes it).
class SoundFile {
public:
    SoundFile(const std::string& path, std::string& error) : in_(SDL_RWFromFile(path.c_str(), "rb")) {
        if (!in_) {
            error = SDL_GetError();
            return;
        }
        char magic[4] = {};
        const bool whole = SDL_RWread(in_, magic, 1, 4) == 4 && SDL_RWseek(in_, 0, RW_SEEK_SET) == 0;
        if (whole && std::memcmp(magic, "RIFF", 4) == 0) kind_ = Kind::wav;
        else if (whole && std::memcmp(magic, "OggS", 4) == 0) kind_ = Kind::ogg;
        else {
            kind_ = Kind::other;
            error = "not a WAV or Ogg Vorbis file";
        }
    }
    ~SoundFile() {
        if (in_) SDL_RWclose(in_);
    }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    Kind kind() const { return kind_; }
    SDL_RWops* release() { return std::exchange(in_, nullptr); }

private:
    SDL_RWops* in_;
    Kind kind_ = Kind::missing;
};

// A WAV read whole from the file; false and why when it is not one.
bool loadWav(SoundFile& file, SDL_AudioSpec& layout, Uint8*& data, Uint32& bytes, std::string& error) {
    if (SDL_LoadWAV_RW(file.release(), 1, &layout, &data, &bytes)) return true;
    error = SDL_GetError(); // this thread's own error text
    return false;
}

// Samples of one layout in another, the way the channel mixer converts a clip it loads: one
// SDL_AudioCVT over whole frames.
bool convert(const Uint8* data, Uint32 bytes, SDL_AudioFormat format, int channels, int rate, const SDL_AudioSpec& to,
             std::vector<Uint8>& out, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, to.format, to.channels, to.freq) < 0) {
        error = SDL_GetError();
        return false;
    }
    const Uint32 frame = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    if (frame == 0) {
        error = "no samples";
        return false;
    }
    bytes -= bytes % frame;
    if (!cvt.needed || bytes == 0) {
        out.assign(data, data + bytes);
        return true;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    out.assign(work.data(), work.data() + cvt.len_cvt); // a buffer of the sound's own size
    return true;
}

constexpr int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;

// The decoder reads the file through SDL's handle.
const ov_callbacks fromRWops = {
    [](void* to, size_t size, size_t n, void* in) { return SDL_RWread(static_cast<SDL_RWops*>(in), to, size, n); },
    [](void* in, ogg_int64_t offset, int whence) { return SDL_RWseek(static_cast<SDL_RWops*>(in), offset, whence) < 0 ? -1 : 0; },
    [](void* in) { return SDL_RWclose(static_cast<SDL_RWops*>(in)); },
    [](void* in) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(in))); },
};

// Opens an Ogg Vorbis file, which the decoder then owns; false and why when it is not one.
bool openVorbis(SoundFile& file, OggVorbis_File& vf, std::string& error) {
    SDL_RWops* in = file.release();
    const int r = ov_open_callbacks(in, &vf, nullptr, 0, fromRWops);
    if (r == 0) {
        const vorbis_info* vi = ov_info(&vf, -1);
        if (vi && vi->channels > 0 && vi->rate > 0) return true;
        ov_clear(&vf); // closes the file
    } else {
        SDL_RWclose(in); // a failed open leaves the file to its caller
    }
    error = r == OV_ENOTVORBIS ? "not an Ogg Vorbis stream" : "a damaged Ogg Vorbis stream";
    return false;
}

// A short Ogg Vorbis clip decoded whole to 16-bit samples, then converted as a WAV is.
bool decodeVorbis(SoundFile& file, const SDL_AudioSpec& to, std::vector<Uint8>& out, std::string& error) {
    OggVorbis_File vf;
    if (!openVorbis(file, vf, error)) return false;
    const vorbis_info* vi = ov_info(&vf, -1);
    const int channels = vi->channels;
    const long rate = vi->rate;
    std::vector<Uint8> pcm;
    char piece[4096];
    for (int section = 0, holes = 0;;) {
        const long n = ov_read(&vf, piece, sizeof piece, bigEndian, 2, 1, &section);
        if (n == OV_HOLE && ++holes < 64) continue; // a gap in the data: the decoder goes on after it
        if (n < 0) {
            ov_clear(&vf);
            error = "a damaged Ogg Vorbis stream";
            return false;
        }
        if (n == 0) break;
        const vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != channels || now->rate != rate) break; // a chained stream of another layout
        pcm.insert(pcm.end(), piece, piece + n);
    }
    ov_clear(&vf);
    return convert(pcm.data(), static_cast<Uint32>(pcm.size()), AUDIO_S16SYS, channels, static_cast<int>(rate), to, out,
                   error);
}

} // namespace

// The one music stream: a decoder and its file (or a WAV read whole), resampled to the
// device through an SDL_AudioStream as it plays. Its playing state is under the device lock.
class DeviceAudioBackend::Music {
public:
    static std::unique_ptr<Music> open(const std::string& path, const SDL_AudioSpec& to, std::string& error) {
        std::unique_ptr<Music> m(new Music());
        m->path = path;
        SDL_AudioFormat format = AUDIO_S16SYS;
        int channels = 0, rate = 0;
        SoundFile file(path, error);
        switch (file.kind()) {
        case Kind::ogg: {
            if (!openVorbis(file, m->vf_, error)) return nullptr;
            m->ogg_ = true;
            const vorbis_info* vi = ov_info(&m->vf_, -1);
            channels = vi->channels;
            rate = static_cast<int>(vi->rate);
            break;
        }
        case Kind::wav: {
            SDL_AudioSpec layout;
            Uint8* data = nullptr;
            Uint32 bytes = 0;
            if (!loadWav(file, layout, data, bytes, error)) return nullptr;
            const Uint32 frame = static_cast<Uint32>(SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels);
            if (frame > 0) m->wav_.assign(data, data + (bytes - bytes % frame));
            SDL_FreeWAV(data);
            if (frame == 0) {
                error = "no samples";
                return nullptr;
            }
            format = layout.format;
            channels = layout.channels;
            rate = layout.freq;
            break;
        }
        default: return nullptr;
        }
        m->channels_ = channels;
        m->rate_ = rate;
        m->stream_ = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, to.format, to.channels, to.freq);
        if (!m->stream_) {
            error = SDL_GetError();
            return nullptr;
        }
        return m;
    }

    ~Music() {
        if (stream_) SDL_FreeAudioStream(stream_);
        if (ogg_) ov_clear(&vf_);
    }
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Up to `bytes` of the track in the device's format; fewer only where it ends.
    int read(Uint8* out, int bytes) {
        int got = 0;
        while (got < bytes) {
            const int n = SDL_AudioStreamGet(stream_, out + got, bytes - got);
            if (n < 0) break;
            got += n;
            if (got >= bytes) break;
            if (flushed_) {
                if (n == 0) break;
                continue;
            }
            if (!feed()) {
                SDL_AudioStreamFlush(stream_); // what the resampler still holds comes out, then the end
                flushed_ = true;
            }
        }
        return got;
    }

    // Back to the start, as a track played again begins.
    void rewind() {
        if (ogg_) ov_pcm_seek(&vf_, 0);
        wavAt_ = 0;
        SDL_AudioStreamClear(stream_);
        flushed_ = false;
    }

    std::string path;
    Voice voice = 0;
    int volume = 0;
    bool loop = false, paused = false, held = false, ended = false;

private:
    Music() = default;

    // Puts the next piece of the file into the stream; false at its end (a loop starts over).
    bool feed() {
        if (!ogg_) {
            if (wavAt_ >= wav_.size()) {
                if (!loop || wav_.empty()) return false;
                wavAt_ = 0;
            }
            const std::size_t n = std::min<std::size_t>(wav_.size() - wavAt_, 16384);
            SDL_AudioStreamPut(stream_, wav_.data() + wavAt_, static_cast<int>(n));
            wavAt_ += n;
            return true;
        }
        // A loop that reaches the end twice without a sample between is empty: it ends.
        for (int ends = 0, holes = 0; ends < 2 && holes < 64;) {
            int section = 0;
            const long n = ov_read(&vf_, piece_, sizeof piece_, bigEndian, 2, 1, &section);
            if (n > 0) {
                const vorbis_info* vi = ov_info(&vf_, section);
                if (!vi || vi->channels != channels_ || vi->rate != rate_) return false; // another layout: the track ends
                SDL_AudioStreamPut(stream_, piece_, static_cast<int>(n));
                return true;
            }
            if (n == OV_HOLE) {
                ++holes;
                continue;
            }
            if (n < 0 || !loop || ov_pcm_seek(&vf_, 0) != 0) return false;
            ++ends;
        }
        return false;
    }

    OggVorbis_File vf_{};
    bool ogg_ = false;
    std::vector<Uint8> wav_;
    std::size_t wavAt_ = 0;
    int channels_ = 0, rate_ = 0;
    SDL_AudioStream* stream_ = nullptr;
    bool flushed_ = false;
    char piece_[4096] = {};
};

DeviceAudioBackend::DeviceAudioBackend()
    : clips_([this](const std::string& path, Samples& out, std::string& error) { return decode(format_, path, out, error); },
             [](const std::string&) { return true; }) {}

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("audio: no audio system (") + SDL_GetError() + "), using the silent clock");
        return nullptr;
    }
    std::unique_ptr<DeviceAudioBackend> b(new DeviceAudioBackend());
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &DeviceAudioBackend::callback;
    want.userdata = b.get();
    // The device may pick its own rate and channel count; the samples stay 16-bit and
    // everything is converted to what it picked.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &b->format_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        log(std::string("audio: no output device (") + SDL_GetError() + "), using the silent clock");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    b->device_ = device;
    b->channels_.resize(16);
    b->scratch_.resize(b->format_.size);
    log("audio: " + std::to_string(b->format_.freq) + " Hz, " + std::to_string(b->format_.channels) + " channels, " +
        std::to_string(SDL_AUDIO_BITSIZE(b->format_.format)) + "-bit");
    SDL_PauseAudioDevice(device, 0);
    return b;
}

DeviceAudioBackend::~DeviceAudioBackend() { shutdown(); }

void DeviceAudioBackend::shutdown() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_); // the callback has run for the last time
    device_ = 0;
    clips_.stop();
    clips_.logCounts();
    channels_.clear();
    music_.reset();
    clips_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DeviceAudioBackend::decode(const SDL_AudioSpec& to, const std::string& path, Samples& out, std::string& error) {
    SoundFile file(path, error);
    switch (file.kind()) {
    case Kind::wav: {
        SDL_AudioSpec layout;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        if (!loadWav(file, layout, data, bytes, error)) return false;
        const bool ok = convert(data, bytes, layout.format, layout.channels, layout.freq, to, out, error);
        SDL_FreeWAV(data);
        return ok;
    }
    case Kind::ogg: return decodeVorbis(file, to, out, error);
    default: return false;
    }
}

void DeviceAudioBackend::prepare(const AudioClip& clip) {
    if (!device_ || clip.silent || clip.streamed || clip.path.empty()) return;
    clips_.queue(clip.path);
}

const std::vector<Uint8>* DeviceAudioBackend::decoded(const std::string& path) const { return clips_.ready(path); }

void SDLCALL DeviceAudioBackend::callback(void* self, Uint8* out, int bytes) {
    static_cast<DeviceAudioBackend*>(self)->mixLocked(out, bytes); // SDL holds the device lock
}

void DeviceAudioBackend::holdDevice() {
    if (device_) SDL_PauseAudioDevice(device_, 1); // waits for a callback under way
}

void DeviceAudioBackend::mix(Uint8* out, int bytes) {
    if (!device_) {
        std::memset(out, format_.silence, static_cast<std::size_t>(bytes));
        return;
    }
    SDL_LockAudioDevice(device_);
    mixLocked(out, bytes);
    SDL_UnlockAudioDevice(device_);
}

void DeviceAudioBackend::mixLocked(Uint8* out, int bytes) {
    std::memset(out, format_.silence, static_cast<std::size_t>(bytes));
    const SDL_AudioFormat format = format_.format;
    if (Music* m = music_.get(); m && m->voice && !m->paused && !m->held && !m->ended) {
        if (scratch_.size() < static_cast<std::size_t>(bytes)) scratch_.resize(static_cast<std::size_t>(bytes));
        const int got = m->read(scratch_.data(), bytes);
        if (got > 0) SDL_MixAudioFormat(out, scratch_.data(), format, static_cast<Uint32>(got), m->volume);
        if (got < bytes) m->ended = true;
    }
    for (Channel& c : channels_) {
        if (!c.voice || c.paused || c.held) continue;
        std::size_t at = 0;
        const auto want = static_cast<std::size_t>(bytes);
        while (at < want) {
            const std::size_t n = std::min(want - at, c.bytes - c.at);
            if (n > 0) SDL_MixAudioFormat(out + at, c.data + c.at, format, static_cast<Uint32>(n), c.volume);
            at += n;
            c.at += n;
            if (c.at < c.bytes) continue;
            if (!c.loop || c.bytes == 0) {
                c = Channel{};
                break;
            }
            c.at = 0;
        }
    }
}

DeviceAudioBackend::Channel* DeviceAudioBackend::channelOf(Voice v) {
    if (v == 0) return nullptr;
    for (Channel& c : channels_)
        if (c.voice == v) return &c;
    return nullptr;
}

const DeviceAudioBackend::Channel* DeviceAudioBackend::channelOf(Voice v) const {
    return const_cast<DeviceAudioBackend*>(this)->channelOf(v);
}

std::unique_ptr<DeviceAudioBackend::Music> DeviceAudioBackend::openMusic(const std::string& path, std::string& error) const {
    return Music::open(path, format_, error);
}

AudioBackend::Voice DeviceAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
    if (!device_ || clip.silent) return 0;
    const Voice v = nextVoice_++;
    if (clip.streamed) {
        std::unique_ptr<Music> opened;
        if (!music_ || music_->path != clip.path) {
            if (unreadable_.contains(clip.path)) return 0; // reported once
            std::string error;
            opened = openMusic(clip.path, error);
            if (!opened) {
                log("audio: cannot load " + Log::escape(clip.path) + ": " + error);
                unreadable_.insert(clip.path);
                return 0;
            }
        }
        SDL_LockAudioDevice(device_);
        if (opened) std::swap(music_, opened);
        else music_->rewind();
        music_->voice = v;
        music_->volume = deviceVolume(volume);
        music_->loop = loop;
        music_->paused = false;
        music_->held = appPaused_;
        music_->ended = false;
        SDL_UnlockAudioDevice(device_);
        opened.reset(); // the stream played before, closed outside the lock
        return v;
    }
    const Samples* s = clips_.forPlay(clip.path);
    if (!s) return 0;
    SDL_LockAudioDevice(device_);
    auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.voice == 0; });
    if (free == channels_.end()) { // every channel busy: add more rather than cut a sound
        const std::size_t had = channels_.size();
        channels_.resize(std::max<std::size_t>(16, had * 2));
        free = channels_.begin() + static_cast<std::ptrdiff_t>(had);
    }
    Channel& c = *free;
    c.data = s->data();
    c.bytes = s->size();
    c.at = 0;
    c.voice = v;
    c.volume = deviceVolume(volume);
    c.loop = loop;
    c.paused = false;
    c.held = appPaused_; // sounds when the app comes back
    SDL_UnlockAudioDevice(device_);
    return v;
}

void DeviceAudioBackend::pause(Voice v) {
    if (!device_ || v == 0) return;
    SDL_LockAudioDevice(device_);
    if (Channel* c = channelOf(v)) c->paused = true;
    else if (music_ && music_->voice == v) music_->paused = true;
    SDL_UnlockAudioDevice(device_);
}

void DeviceAudioBackend::resume(Voice v) {
    if (!device_ || v == 0) return;
    SDL_LockAudioDevice(device_);
    // While the app is in the background it plays when the app comes back.
    if (Channel* c = channelOf(v)) {
        if (c->paused) c->held = appPaused_;
        c->paused = false;
    } else if (music_ && music_->voice == v) {
        if (music_->paused) music_->held = appPaused_;
        music_->paused = false;
    }
    SDL_UnlockAudioDevice(device_);
}

void DeviceAudioBackend::stop(Voice v) {
    if (!device_ || v == 0) return;
    SDL_LockAudioDevice(device_);
    if (Channel* c = channelOf(v)) *c = Channel{};
    else if (music_ && music_->voice == v) music_->voice = 0; // the stream stays open for the next play
    SDL_UnlockAudioDevice(device_);
}

bool DeviceAudioBackend::isPlaying(Voice v) const {
    if (!device_ || v == 0) return false;
    SDL_LockAudioDevice(device_);
    bool playing = false;
    if (const Channel* c = channelOf(v)) playing = !c->paused && !c->held;
    else if (music_ && music_->voice == v) playing = !music_->paused && !music_->held && !music_->ended;
    SDL_UnlockAudioDevice(device_);
    return playing;
}

void DeviceAudioBackend::setVolume(Voice v, float volume) {
    if (!device_ || v == 0) return;
    SDL_LockAudioDevice(device_);
    if (Channel* c = channelOf(v)) c->volume = deviceVolume(volume);
    else if (music_ && music_->voice == v) music_->volume = deviceVolume(volume);
    SDL_UnlockAudioDevice(device_);
}

void DeviceAudioBackend::pauseAll() {
    if (appPaused_ || !device_) return;
    appPaused_ = true;
    SDL_LockAudioDevice(device_);
    for (Channel& c : channels_)
        if (c.voice && !c.paused) c.held = true;
    if (music_ && music_->voice && !music_->paused) music_->held = true;
    SDL_UnlockAudioDevice(device_);
}

void DeviceAudioBackend::resumeAll() {
    if (!appPaused_ || !device_) return;
    appPaused_ = false;
    SDL_LockAudioDevice(device_);
    for (Channel& c : channels_) c.held = false;
    if (music_) music_->held = false;
    SDL_UnlockAudioDevice(device_);
}

} // namespace eng::sdl
