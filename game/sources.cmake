list(APPEND GAME_SOURCES game/Variables.cpp game/LevelList.cpp game/GameCtr.cpp)
list(APPEND GAME_TEST_SOURCES game/game_flow_test.cpp game/templates_test.cpp)
list(APPEND GAME_SOURCES game/Hack.cpp game/DevComponents.cpp)
list(APPEND GAME_TEST_SOURCES game/hack_fit_test.cpp)
