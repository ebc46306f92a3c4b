# engine/platform: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  platform/Device.cpp
  platform/Config.cpp
  platform/DebugConsole.cpp
  platform/FrameCompare.cpp
  platform/ScriptPlayer.cpp
  platform/Monkey.cpp
)
include("${CMAKE_CURRENT_LIST_DIR}/sdl/sources.cmake")
