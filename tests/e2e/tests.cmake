# Front ends and the executable: SDL event translation, drawing, sound, device, the app
# loop, and snapfit run as a child process with no display.
add_executable(frontend_tests ${CMAKE_CURRENT_LIST_DIR}/frontend_test.cpp ${CMAKE_CURRENT_LIST_DIR}/painter_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/test_main.cpp)
target_compile_options(frontend_tests PRIVATE ${SNAPFIT_WARNINGS})
target_link_libraries(frontend_tests PRIVATE snapfit_engine_sdl snapfit_demo GTest::gtest)
target_compile_definitions(frontend_tests PRIVATE SNAPFIT_EXE="$<TARGET_FILE:snapfit>" SNAPFIT_SOURCE_ASSETS="${SNAPFIT_SOURCE_ASSETS}")
add_dependencies(frontend_tests snapfit)
gtest_discover_tests(frontend_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e)

add_test(NAME snapfit_headless_120_frames COMMAND snapfit --headless --frames 120)
set_tests_properties(snapfit_headless_120_frames PROPERTIES LABELS e2e
  ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")

add_test(NAME outbound_links
  COMMAND ${CMAKE_COMMAND} -DSNAPFIT=$<TARGET_FILE:snapfit> -DASSETS=${SNAPFIT_SOURCE_ASSETS}
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/outbound_links -P ${CMAKE_CURRENT_LIST_DIR}/links_check.cmake)
set_tests_properties(outbound_links PROPERTIES LABELS e2e)

# A short monkey run: random play across levels must end with the game in a sound state
# (scripts/monkey.sh runs many more seeds in ./test.sh).
# Each run starts from an empty store, so it plays the same every time.
add_test(NAME snapfit_monkey_short COMMAND sh -c "rm -rf \"$1\" && exec \"$0\" --headless --monkey 7 --events 300 --prefs \"$1\""
  $<TARGET_FILE:snapfit> ${CMAKE_CURRENT_BINARY_DIR}/monkey_prefs)
set_tests_properties(snapfit_monkey_short PROPERTIES LABELS e2e PASS_REGULAR_EXPRESSION "the game is sound"
  ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")

# Sprites rasterised on worker threads (test.sh also builds this one with ThreadSanitizer).
add_executable(artloader_tests ${CMAKE_CURRENT_LIST_DIR}/artloader_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/test_main.cpp)
target_compile_options(artloader_tests PRIVATE ${SNAPFIT_WARNINGS})
target_link_libraries(artloader_tests PRIVATE snapfit_engine_sdl GTest::gtest)
target_compile_definitions(artloader_tests PRIVATE SNAPFIT_SOURCE_ASSETS="${SNAPFIT_SOURCE_ASSETS}")
gtest_discover_tests(artloader_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e)

# Sound: the game's own mixer on the device and the mixer library's backend (the browser's),
# held to the same behaviour and the device's output to the library's samples; short clips
# are decoded on a thread of their own (test.sh also builds this one with ThreadSanitizer).
add_executable(audio_tests ${CMAKE_CURRENT_LIST_DIR}/audio_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/test_main.cpp)
target_compile_options(audio_tests PRIVATE ${SNAPFIT_WARNINGS})
target_link_libraries(audio_tests PRIVATE snapfit_engine_mixer PkgConfig::VORBISFILE PkgConfig::VORBISENC GTest::gtest)
gtest_discover_tests(audio_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS e2e)
