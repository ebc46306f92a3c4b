# engine/assets: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  assets/Registry.cpp
  assets/AssetCache.cpp
  assets/Template.cpp
  assets/EngineComponents.cpp
  assets/Prefetch.cpp
)
