list(APPEND GAME_SOURCES drag/DragBase.cpp drag/StandardLevel.cpp drag/HintUI.cpp drag/Hint_Level.cpp drag/AnimLevelBase.cpp
     drag/DragEventLevel.cpp drag/BoundObj_Level.cpp)
list(APPEND GAME_TEST_SOURCES game/drag_test.cpp game/drag_helpers_test.cpp)
