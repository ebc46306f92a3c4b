# engine/skeleton: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  skeleton/SkeletonData.cpp
  skeleton/SkeletonAnimation.cpp
)
