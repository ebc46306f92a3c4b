# engine/core: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  core/Object.cpp
  core/Transform.cpp
  core/Node.cpp
  core/Component.cpp
  core/Scene.cpp
  core/Time.cpp
  core/Log.cpp
  core/Random.cpp
  core/Numbers.cpp
)
