list(APPEND GAME_SOURCES game/Variables.cpp game/GameCtr.cpp game/GameComponents.cpp game/GameApp.cpp)
list(APPEND GAME_TEST_SOURCES game/game_flow_test.cpp game/templates_test.cpp)
