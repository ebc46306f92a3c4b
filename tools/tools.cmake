# Art check: every SVG in assets/ must stay within what the sprite rasteriser draws.
add_test(NAME svg_check COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check_svg.py ${PROJECT_SOURCE_DIR}/assets)
# The checker itself: each bad fixture must fail with exactly the findings it names.
add_test(NAME svg_check_rejects_bad_fixtures
  COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/check_svg.py --expect-fail ${PROJECT_SOURCE_DIR}/tests/data/svg_bad)
