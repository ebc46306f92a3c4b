list(APPEND GAME_SOURCES game/Variables.cpp game/GameCtr.cpp game/GameComponents.cpp game/GameApp.cpp)
list(APPEND GAME_TEST_SOURCES game/game_flow_test.cpp game/templates_test.cpp)
# Every level's walkthrough must win it, through the real executable and input path.
set(SNAPFIT_BUILT_LEVELS 1 2 3)
list(GET SNAPFIT_BUILT_LEVELS -1 last_level)
foreach(level ${SNAPFIT_BUILT_LEVELS})
  add_test(NAME walkthrough_lv${level}
    COMMAND ${CMAKE_COMMAND} -DSNAPFIT=$<TARGET_FILE:snapfit> -DASSETS=${PROJECT_SOURCE_DIR}/assets -DLEVEL=${level}
            -DLAST=${last_level}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/walkthrough_lv${level} -P ${PROJECT_SOURCE_DIR}/tests/game/walkthrough_check.cmake)
endforeach()
list(APPEND GAME_SOURCES game/Hack.cpp game/DevComponents.cpp)
list(APPEND GAME_TEST_SOURCES game/hack_fit_test.cpp)
