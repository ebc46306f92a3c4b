list(APPEND ENGINE_SOURCES audio/AudioClip.cpp audio/AudioBackend.cpp audio/VirtualAudio.cpp audio/AudioSource.cpp)
# terms_test checks the game's translations table, made together with its sounds.
list(APPEND ENGINE_TEST_SOURCES engine/audio_test.cpp engine/terms_test.cpp)
