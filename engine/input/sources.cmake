# engine/input: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  input/Collider.cpp
)
