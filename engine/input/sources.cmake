list(APPEND ENGINE_SOURCES input/Collider.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/input_test.cpp)
