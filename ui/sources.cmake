# ui/: the play screen, popups, settings menu, hints' data, the developer panel and screen fitting. One line a file.
list(APPEND GAME_SOURCES
  ui/Popup_Mng.cpp
  ui/PopupBase.cpp
  ui/PlayUI.cpp
  ui/GameUICtr.cpp
  ui/ImageWinUI.cpp
  ui/SettingUI.cpp
  ui/FixResolutionCanvas.cpp
  ui/Popup_Rate.cpp
  ui/Popup_internet.cpp
  ui/Loading.cpp
  ui/HintUI.cpp
  ui/Hack.cpp
  ui/Popup_Commingsoon.cpp
  ui/Popup_PushGame.cpp
  ui/ScreenTemplate.cpp
  ui/BackKey.cpp
)
