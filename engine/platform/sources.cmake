list(APPEND ENGINE_SOURCES platform/Device.cpp platform/Config.cpp)
