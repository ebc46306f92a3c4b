list(APPEND GAME_SOURCES services/InterstitialPacer.cpp services/Mav_Interface.cpp services/Mav_Ads.cpp)
list(APPEND GAME_TEST_SOURCES game/services_test.cpp)
list(APPEND GAME_SOURCES services/Cloud_Analytics.cpp services/PushComponents.cpp)
list(APPEND GAME_TEST_SOURCES game/push_test.cpp)
