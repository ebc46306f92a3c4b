# Art check: every SVG in assets/ must stay within what the sprite rasteriser draws.
add_test(NAME svg_check COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check_svg.py ${PROJECT_SOURCE_DIR}/assets)
# The checker itself: each bad fixture must fail with exactly the findings it names.
add_test(NAME svg_check_rejects_bad_fixtures
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check_svg.py --expect-fail ${PROJECT_SOURCE_DIR}/tests/data/svg_bad)

# Sound synthesis: the game's effects and music loops, made from code.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
add_executable(synth_sounds synth_sounds.cpp)
target_compile_options(synth_sounds PRIVATE ${SNAPFIT_WARNINGS})
target_link_libraries(synth_sounds PRIVATE PkgConfig::VORBISENC)
# The committed sounds must be exactly what the program makes now.
add_test(NAME synth_sounds_match_committed
  COMMAND ${CMAKE_COMMAND} -DSYNTH=$<TARGET_FILE:synth_sounds> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/synth_check
          -DCOMMITTED=${PROJECT_SOURCE_DIR}/assets/sounds -P ${CMAKE_CURRENT_SOURCE_DIR}/check_sounds.cmake)
add_test(NAME templates_up_to_date COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/build_templates.py --check)
