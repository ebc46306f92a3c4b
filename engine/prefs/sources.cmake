list(APPEND ENGINE_SOURCES prefs/PrefsFileSystem.cpp prefs/Prefs.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/prefs_test.cpp)
