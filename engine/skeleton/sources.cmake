list(APPEND ENGINE_SOURCES skeleton/SkeletonData.cpp skeleton/SkeletonAnimation.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/skeleton_test.cpp)
