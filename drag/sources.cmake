list(APPEND GAME_SOURCES drag/DragBase.cpp drag/StandardLevel.cpp drag/HintUI.cpp drag/Hint_Level.cpp drag/AnimLevelBase.cpp)
list(APPEND GAME_TEST_SOURCES game/drag_test.cpp)
