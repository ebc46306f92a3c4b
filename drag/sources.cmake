# drag/: the drag pass every level script runs, the standard level and the level helpers. One line a file.
list(APPEND GAME_SOURCES
  drag/DragBase.cpp
  drag/StandardLevel.cpp
  drag/Hint_Level.cpp
  drag/AnimLevelBase.cpp
  drag/DragEventLevel.cpp
  drag/BoundObj_Level.cpp
)
