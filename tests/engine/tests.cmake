# The engine's tests, built into engine_tests: one line a file (paths relative to tests/).
# terms_test checks the game's translations table, made together with its sounds.
list(APPEND ENGINE_TEST_SOURCES
  engine/assets_test.cpp
  engine/demo_template_test.cpp
  engine/audio_test.cpp
  engine/terms_test.cpp
  engine/core_test.cpp
  engine/input_test.cpp
  engine/l10n_test.cpp
  engine/platform_test.cpp
  engine/script_test.cpp
  engine/prefs_test.cpp
  engine/prefs_kill_test.cpp
  engine/render_test.cpp
  engine/sdk_test.cpp
  engine/messaging_test.cpp
  engine/skeleton_test.cpp
  engine/tween_test.cpp
  engine/ui_test.cpp
)
