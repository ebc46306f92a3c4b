# Draw on change shows exactly what drawing every item shows: a level's walkthrough played
# headless twice, drawing every frame as a window does, once whole and once only what changed,
# must give the same picture, pixel for pixel, mid-drag and at the end (the next level, loaded
# over the won one).
#   cmake -DSNAPFIT=... -DASSETS=... -DLEVEL=N -DWORK=dir -P redraw_exact_check.cmake
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${ASSETS}/config/deploy.json" deploy)
string(JSON deploy SET "${deploy}" pacing indexStartShowAds 0)
file(WRITE "${WORK}/deploy.json" "${deploy}")
# The first drag's middle: the frame between the first press and its first move.
file(STRINGS "${ASSETS}/walkthroughs/lv${LEVEL}.jsonl" lines REGEX "\"pointer\": *\"(down|move)\"")
set(mid_frame "")
foreach(line IN LISTS lines)
  string(JSON f GET "${line}" frame)
  if(mid_frame STREQUAL "")
    set(mid_frame ${f})
  else()
    math(EXPR mid_frame "(${mid_frame} + ${f}) / 2 + 1")
    break()
  endif()
endforeach()
if(mid_frame STREQUAL "")
  message(FATAL_ERROR "lv${LEVEL}.jsonl has no press")
endif()
foreach(mode whole changes)
  foreach(shot mid end)
    set(args --headless --size 540x960 --data "${ASSETS}" --config "${WORK}/deploy.json" --level ${LEVEL}
             --script "${ASSETS}/walkthroughs/lv${LEVEL}.jsonl" --prefs "${WORK}/prefs-${mode}-${shot}"
             --screenshot "${WORK}/${mode}-${shot}.png")
    if(shot STREQUAL "mid")
      list(APPEND args --at-frame ${mid_frame})
    endif()
    list(APPEND args --redraw ${mode})
    execute_process(COMMAND "${SNAPFIT}" ${args} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "snapfit (${mode}, ${shot}) exited with ${rc}: ${err}")
    endif()
  endforeach()
endforeach()
foreach(shot mid end)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/whole-${shot}.png" "${WORK}/changes-${shot}.png"
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "level ${LEVEL}: the ${shot} picture drawn on change differs from the one drawn whole: "
                        "${WORK}/whole-${shot}.png and ${WORK}/changes-${shot}.png")
  endif()
endforeach()
message(STATUS "level ${LEVEL}: pictures drawn on change are exact (frame ${mid_frame} and the end)")
