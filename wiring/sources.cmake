# The wiring: the only game code that knows every folder. It registers each component type
# (one line a type, in GameComponents.cpp) and starts the game (GameApp.cpp). One line a file.
list(APPEND GAME_SOURCES
  wiring/GameComponents.cpp
  wiring/GameApp.cpp
)
