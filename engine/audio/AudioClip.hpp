#pragma once
// A sound file known by its header: enough to play it and to know its length
// without an audio device.
#include <memory>
#include <string>

namespace eng {

struct AudioClip {
    std::string path;  // absolute file path (WAV or OGG)
    std::string name;  // path relative to the assets folder
    double duration = 0.0; // seconds
    int sampleRate = 0;
    int channels = 0;
    bool streamed = false; // long clips (music) are streamed rather than decoded whole
    bool silent = false;   // the file was missing or damaged: playing it makes no sound
};

// Reads the header of a WAV or OGG Vorbis file. Null and a message naming the file on failure.
std::shared_ptr<AudioClip> loadAudioClip(const std::string& path, std::string& error);

} // namespace eng
