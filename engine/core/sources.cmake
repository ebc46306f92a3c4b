list(APPEND ENGINE_SOURCES
  core/Object.cpp core/Transform.cpp core/Node.cpp core/Component.cpp core/Scene.cpp
  core/Time.cpp core/Log.cpp core/Random.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/core_test.cpp)
