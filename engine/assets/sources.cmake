list(APPEND ENGINE_SOURCES
  assets/Registry.cpp assets/AssetCache.cpp assets/Template.cpp assets/EngineComponents.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/assets_test.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/demo_template_test.cpp)
