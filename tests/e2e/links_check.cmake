# Every outbound link is reached from a button a player finds: the settings menu's rate, more
# games and group items, the cross-promotion panel's play button, and the coming-soon panel's
# update button. Each press must end in the device layer's "open link:" line, or in its
# "link refused" line when the deployment does not allow the link's scheme.
#   cmake -DSNAPFIT=... -DASSETS=... -DWORK=dir -P links_check.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${ASSETS}/config/deploy.json" deploy)
string(JSON deploy SET "${deploy}" pacing indexStartShowAds 0)
string(JSON deploy SET "${deploy}" pacing indexStartShowRate 0)
string(JSON store GET "${deploy}" store baseUrl)
string(JSON app GET "${deploy}" applicationId)
string(JSON dev GET "${deploy}" store developerId)
string(JSON groupApp GET "${deploy}" social groupAppLink)
string(JSON groupWeb GET "${deploy}" social groupWebPage)
string(JSON promo GET "${deploy}" links crossPromotion)
if(promo STREQUAL "")
  message(FATAL_ERROR "deploy.json has no links.crossPromotion")
endif()
file(WRITE "${WORK}/deploy.json" "${deploy}")
# The same deployment without the social app's own scheme: its link is refused, the web page opens.
string(JSON deployHttps SET "${deploy}" allowedLinkSchemes "[\"https\"]")
file(WRITE "${WORK}/deploy_https.json" "${deployHttps}")

function(run name config size level script frames)
  file(MAKE_DIRECTORY "${WORK}/${name}")
  file(WRITE "${WORK}/${name}/script.jsonl" "${script}")
  execute_process(
    COMMAND "${SNAPFIT}" --headless --data "${ASSETS}" --prefs "${WORK}/${name}/prefs" --log "${WORK}/${name}/log.txt"
            --config "${config}" --size ${size} --level ${level} --frames ${frames}
            --script "${WORK}/${name}/script.jsonl"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: snapfit exited with ${rc}: ${err}")
  endif()
  file(READ "${WORK}/${name}/log.txt" log)
  if(log MATCHES "event skipped")
    message(FATAL_ERROR "${name}: a press found no button:\n${log}")
  endif()
  set(log "${log}" PARENT_SCOPE)
endfunction()

function(expect name log line)
  string(FIND "${log}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: expected the line '${line}'; log:\n${log}")
  endif()
endfunction()

set(storePage "${store}/store/apps/details?id=${app}")
string(REPLACE "+" "%2B" devEncoded "${dev}")
set(devPage "${store}/store/apps/dev?id=${devEncoded}")

# The menu's items by their icons on one screen and by their name pills on the others.
foreach(size 540x960 1080x1920 1080x2400 1536x2048)
  if(size STREQUAL "1080x1920")
    set(part icon)
  else()
    set(part label)
  endif()
  set(script "{\"frame\": 20, \"click\": \"btn_setting\"}
{\"frame\": 60, \"click\": \"item_rate_${part}\"}
{\"frame\": 70, \"click\": \"item_more_${part}\"}
{\"frame\": 80, \"click\": \"item_group_${part}\"}
{\"frame\": 90, \"click\": \"btn_setting\"}
{\"frame\": 100, \"click\": \"btn_promo\"}
{\"frame\": 130, \"click\": \"popup_PushGame_btn1\"}
")
  run(menu_${size} "${WORK}/deploy.json" ${size} 1 "${script}" 150)
  expect(menu_${size} "${log}" "open link: ${storePage}")
  expect(menu_${size} "${log}" "open link: ${devPage}")
  expect(menu_${size} "${log}" "open link: ${groupApp}")
  expect(menu_${size} "${log}" "open link: ${groupWeb}")
  expect(menu_${size} "${log}" "open link: ${promo}")
endforeach()

run(refused "${WORK}/deploy_https.json" 1080x1920 1 "{\"frame\": 20, \"click\": \"btn_setting\"}
{\"frame\": 60, \"click\": \"item_group_icon\"}
" 80)
expect(refused "${log}" "link refused (scheme not allowed): ${groupApp}")
expect(refused "${log}" "open link: ${groupWeb}")

# The last level won, next opens "coming soon", whose update button opens the store page.
# The game ends after the last of the unbroken run lv1, lv2, ... of level templates.
set(last 0)
math(EXPR probe "${last} + 1")
while(EXISTS "${ASSETS}/resources/level/lv${probe}.json")
  set(last ${probe})
  math(EXPR probe "${last} + 1")
endwhile()
file(STRINGS "${ASSETS}/walkthroughs/lv${last}.jsonl" steps)
set(script "")
foreach(step ${steps})
  if(NOT step MATCHES "btn_next")
    string(APPEND script "${step}\n")
  endif()
endforeach()
string(APPEND script "{\"frame\": 400, \"click\": \"btn_next\"}\n{\"frame\": 440, \"click\": \"btn_update\"}\n")
run(update "${WORK}/deploy.json" 1080x1920 ${last} "${script}" 460)
expect(update "${log}" "open link: ${storePage}")
