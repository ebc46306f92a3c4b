# Plays a level's walkthrough headless from a fresh store and checks what a player would:
# the level was won and the store holds the progress the next button saves.
#   cmake -DSNAPFIT=... -DASSETS=... -DLEVEL=N -DLAST=M -DWORK=dir -P walkthrough_check.cmake
# M is the last level that exists: next after it opens "coming soon" and stores nothing.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/prefs")
# The walkthrough checks the level, not the advertisement pacing: no interstitial interrupts it.
file(READ "${ASSETS}/config/deploy.json" deploy)
string(JSON deploy SET "${deploy}" pacing indexStartShowAds 0)
file(WRITE "${WORK}/deploy.json" "${deploy}")
execute_process(
  COMMAND "${SNAPFIT}" --headless --data "${ASSETS}" --prefs "${WORK}/prefs" --log "${WORK}/log.txt"
          --config "${WORK}/deploy.json"
          --level ${LEVEL} --script "${ASSETS}/walkthroughs/lv${LEVEL}.jsonl"
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "snapfit exited with ${rc}: ${err}")
endif()
file(READ "${WORK}/log.txt" log)
string(FIND "${log}" "================== Win ======================" win)
if(win EQUAL -1)
  message(FATAL_ERROR "level ${LEVEL} was not won; log:\n${log}")
endif()
string(REGEX MATCHALL "Dung VI TRI" placements "${log}")
list(LENGTH placements placed)
if(NOT placed EQUAL 3)
  message(FATAL_ERROR "expected 3 placements, saw ${placed}")
endif()
file(READ "${WORK}/prefs/prefs.json" prefs)
if(LEVEL LESS LAST)
  math(EXPR next "${LEVEL} + 1")
else()
  set(next ${LEVEL})
endif()
string(JSON reached GET "${prefs}" ReachedLevel)
if(NOT reached EQUAL next)
  message(FATAL_ERROR "ReachedLevel is ${reached}, expected ${next} after pressing next (last level ${LAST}): ${prefs}")
endif()
foreach(key indexLanguage isMutedSound isMutedMusic isVibration)
  string(JSON value ERROR_VARIABLE missing GET "${prefs}" ${key})
  if(missing OR NOT value EQUAL 0)
    message(FATAL_ERROR "${key} should be stored as 0 on a first run: ${prefs}")
  endif()
endforeach()
message(STATUS "level ${LEVEL} won by its walkthrough; ReachedLevel ${reached}")
