# engine/prefs: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  prefs/PrefsFileSystem.cpp
  prefs/Prefs.cpp
)
