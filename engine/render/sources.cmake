list(APPEND ENGINE_SOURCES render/Color.cpp render/Camera.cpp)
