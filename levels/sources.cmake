list(APPEND GAME_SOURCES levels/level1.cpp levels/lv1_Anim.cpp levels/level3.cpp)
