# engine/sdk: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  sdk/AdNetwork.cpp
  sdk/AdOverlay.cpp
  sdk/Messaging.cpp
)
