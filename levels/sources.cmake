# One line a file. A level is levels/level<N>.cpp (+ its companions, one class a file).
list(APPEND GAME_SOURCES
  levels/level1.cpp
  levels/lv1_Anim.cpp
  levels/level2.cpp
  levels/level3.cpp
  levels/level4.cpp
  levels/lv4.cpp
  levels/SpriteTop_lv4.cpp
  levels/level5.cpp
  levels/level5_Drag.cpp
  levels/level6.cpp
  levels/level7.cpp
  levels/level8.cpp
  levels/level23.cpp
  levels/level24.cpp
  levels/level25.cpp
  levels/level26.cpp
  levels/level27.cpp
  levels/Drag_lv27.cpp
)
