# engine/audio: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  audio/AudioClip.cpp
  audio/AudioBackend.cpp
  audio/VirtualAudio.cpp
  audio/AudioSource.cpp
)
