# services/: the service facade, advertisements and their cadence, push messaging. One line a file.
list(APPEND GAME_SOURCES
  services/InterstitialPacer.cpp
  services/Mav_Interface.cpp
  services/Mav_Ads.cpp
  services/Cloud_Analytics.cpp
)
