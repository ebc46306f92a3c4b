# Tests of one level's own behaviour, built into game_tests: one line a file (paths relative to tests/).
list(APPEND GAME_TEST_SOURCES
  levels/level4_test.cpp
  levels/level5_test.cpp
  levels/levels_6_to_8_test.cpp
  levels/levels_4_to_8_shipped_test.cpp
  levels/levels_9_to_15_test.cpp
  levels/level16_test.cpp
  levels/level17_test.cpp
  levels/level18_test.cpp
  levels/level20_test.cpp
  levels/level21_test.cpp
  levels/level22_test.cpp
  levels/levels_16_to_22_test.cpp
  levels/grab_23_30_test.cpp
  levels/level26_test.cpp
  levels/reload_test.cpp
  levels/level27_test.cpp
  levels/level28_test.cpp
  levels/level29_test.cpp
  levels/level30_test.cpp
  levels/tolerance_23_30_test.cpp
  levels/long_frame_test.cpp
)
