# The SDL front end and the headless one (which draws screenshots with SDL's software
# renderer); paths relative to engine/. Built as snapfit_engine_sdl.
list(APPEND ENGINE_SDL_SOURCES
  platform/sdl/App.cpp platform/sdl/ArtCache.cpp platform/sdl/ArtFile.cpp platform/sdl/ArtLoader.cpp platform/sdl/Cores.cpp
  platform/sdl/EventTranslator.cpp platform/sdl/PaintCrew.cpp platform/sdl/Painter.cpp
  platform/sdl/Screenshot.cpp platform/sdl/SdlDevice.cpp platform/sdl/SdlRenderer.cpp
  platform/headless/Offscreen.cpp)
# In the browser the same front end runs inside a page; web/ holds what the page provides.
# Its sound goes through the mixer library (MixerAudio); the desktop mixes its own on the
# device (DeviceAudio), and builds MixerAudio apart, for the tests that compare the two.
if(EMSCRIPTEN)
  list(APPEND ENGINE_SDL_SOURCES platform/web/Browser.cpp platform/sdl/MixerAudio.cpp)
else()
  list(APPEND ENGINE_SDL_SOURCES platform/sdl/DeviceAudio.cpp)
endif()
