list(APPEND GAME_SOURCES ui/Popup_Mng.cpp ui/PopupBase.cpp ui/PlayUI.cpp ui/GameUICtr.cpp ui/ImageWinUI.cpp ui/SettingUI.cpp)
list(APPEND GAME_SOURCES ui/FixResolutionCanvas.cpp)
list(APPEND GAME_SOURCES ui/Popup_Rate.cpp ui/Popup_internet.cpp ui/Loading.cpp ui/PopupComponents.cpp)
list(APPEND GAME_TEST_SOURCES game/popups_test.cpp)
