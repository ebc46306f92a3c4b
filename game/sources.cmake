# game/: the controller and the stored values, at the bottom of the game's folders. One line a file.
list(APPEND GAME_SOURCES
  game/Variables.cpp
  game/LevelList.cpp
  game/GameCtr.cpp
)
