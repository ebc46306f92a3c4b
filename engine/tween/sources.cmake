# engine/tween: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  tween/Ease.cpp
  tween/Tween.cpp
)
