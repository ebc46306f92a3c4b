# The browser build's libraries: SDL2 and friends from the prefix scripts/web.sh builds with
# emscripten, and the header-only libraries from the host's Debian packages. Only their own
# folders are put on the include path (never the host's /usr/include, whose C library
# headers are not the browser's).
if(NOT SNAPFIT_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DSNAPFIT_WEB_PREFIX=<prefix>; scripts/web.sh build sets it")
endif()
set(web_lib "${SNAPFIT_WEB_PREFIX}/lib")
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir nlohmann glm CLI tweeny)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 INTERFACE "${SNAPFIT_WEB_PREFIX}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${web_lib}/libSDL2.a")
add_library(PkgConfig::SDL2_EXTRA INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_EXTRA INTERFACE "${web_lib}/libSDL2_image.a" "${web_lib}/libSDL2_mixer.a"
  "${web_lib}/libSDL2_ttf.a" "${web_lib}/libfreetype.a" "${web_lib}/libSDL2.a")
foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${host_headers}")
endforeach()
set(TWEENY_INCLUDE_DIR "${host_headers}")

# The game's code throws and catches (template and JSON errors): the browser's own exception
# instructions, smaller and faster than the JavaScript emulation.
add_compile_options(-fwasm-exceptions)
# Routines use the coroutine names this standard library has (see engine/core/Routine.hpp).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
