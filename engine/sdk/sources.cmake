list(APPEND ENGINE_SOURCES sdk/AdNetwork.cpp sdk/AdOverlay.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/sdk_test.cpp)
list(APPEND ENGINE_SOURCES sdk/Messaging.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/messaging_test.cpp)
