# audio/: music, click and win sounds, vibration. One line a file.
list(APPEND GAME_SOURCES
  audio/Sound.cpp
  audio/Sound_Win.cpp
  audio/Vibration.cpp
  audio/SoundMng.cpp
  audio/Music.cpp
)
