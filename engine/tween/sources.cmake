list(APPEND ENGINE_SOURCES tween/Ease.cpp tween/Tween.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/tween_test.cpp)
