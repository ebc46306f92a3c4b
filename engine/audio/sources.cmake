list(APPEND ENGINE_SOURCES audio/AudioClip.cpp audio/AudioBackend.cpp audio/VirtualAudio.cpp audio/AudioSource.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/audio_test.cpp)
