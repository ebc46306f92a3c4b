list(APPEND GAME_SOURCES ui/Popup_Mng.cpp ui/PopupBase.cpp ui/PlayUI.cpp ui/GameUICtr.cpp ui/ImageWinUI.cpp ui/SettingUI.cpp)
