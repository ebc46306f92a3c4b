# The game's tests, built into game_tests: one line a file (paths relative to tests/).
list(APPEND GAME_TEST_SOURCES
  game/game_flow_test.cpp
  game/templates_test.cpp
  game/hack_fit_test.cpp
  game/popups_test.cpp
  game/music_menu_test.cpp
  game/back_key_test.cpp
  game/drag_test.cpp
  game/drag_helpers_test.cpp
  game/services_test.cpp
  game/push_test.cpp
)
