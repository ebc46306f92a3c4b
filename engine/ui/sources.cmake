list(APPEND ENGINE_SOURCES
  ui/Canvas.cpp ui/CanvasScaler.cpp ui/RectTransform.cpp ui/Image.cpp ui/Button.cpp
  ui/InputField.cpp ui/TextMeasure.cpp ui/UiSystem.cpp)
list(APPEND ENGINE_TEST_SOURCES engine/ui_test.cpp)
