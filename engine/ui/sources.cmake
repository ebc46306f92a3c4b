# engine/ui: one line a file (paths relative to engine/).
list(APPEND ENGINE_SOURCES
  ui/Canvas.cpp
  ui/CanvasScaler.cpp
  ui/RectTransform.cpp
  ui/Image.cpp
  ui/Button.cpp
  ui/InputField.cpp
  ui/TextMeasure.cpp
  ui/UiSystem.cpp
)
