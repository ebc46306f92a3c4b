#include "engine/audio/AudioBackend.hpp"

#include "engine/audio/VirtualAudio.hpp"

namespace eng {
namespace {
std::unique_ptr<AudioBackend>& slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
} // namespace

AudioBackend& AudioBackend::current() {
    auto& b = slot();
    if (!b) b = std::make_unique<VirtualAudioBackend>();
    return *b;
}

// Null puts a fresh virtual backend back on the next use.
void AudioBackend::install(std::unique_ptr<AudioBackend> backend) { slot() = std::move(backend); }

} // namespace eng
