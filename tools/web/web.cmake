# The browser build (emcmake): the C libraries built by tools/web/deps.sh
# under BRICKMILL_WEB_DEPS, the header-only ones linked in beside them.
set(BRICKMILL_WEB_DEPS "" CACHE PATH "Prefix of the libraries built by tools/web/deps.sh")
if(NOT EXISTS "${BRICKMILL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "BRICKMILL_WEB_DEPS (${BRICKMILL_WEB_DEPS}) holds no libraries: run tools/web/deps.sh first")
endif()
set(BRICKMILL_TESTS OFF CACHE BOOL "" FORCE)
set(BRICKMILL_BENCH OFF CACHE BOOL "" FORCE)

# C++ exceptions are caught in places (malformed settings files), so they
# are kept on.
add_compile_options(-fexceptions)
# The routines' coroutines hand over to one another by tail call (every
# current browser runs WebAssembly tail calls).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# <coroutine> and the floating-point <charconv> this emscripten's C++
# library lacks (tools/web/include); its compiler finds the coroutine types
# under std::experimental and warns that it will stop doing so.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(brickmill_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${BRICKMILL_WEB_DEPS}/include")
  foreach(lib ${ARGN})
    set_property(TARGET ${name} APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${BRICKMILL_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
endfunction()

brickmill_web_library(brickmill_web::headers)
brickmill_web_library(brickmill_web::sdl2 SDL2_mixer SDL2)
target_include_directories(brickmill_web::sdl2 INTERFACE "${BRICKMILL_WEB_DEPS}/include/SDL2")
brickmill_web_library(brickmill_web::bullet BulletDynamics BulletCollision LinearMath)
target_include_directories(brickmill_web::bullet INTERFACE "${BRICKMILL_WEB_DEPS}/include/bullet")
brickmill_web_library(brickmill_web::freetype freetype)
target_include_directories(brickmill_web::freetype INTERFACE "${BRICKMILL_WEB_DEPS}/include/freetype2")
brickmill_web_library(brickmill_web::sqlite sqlite3)
target_include_directories(brickmill_web::headers INTERFACE "${BRICKMILL_WEB_DEPS}/include/stb")
add_library(CLI11::CLI11 ALIAS brickmill_web::headers)

set(brickmill_engine_public brickmill_web::headers)
set(brickmill_engine_private brickmill_web::sdl2 brickmill_web::bullet brickmill_web::freetype brickmill_web::sqlite)

# The page's files land in the web folder: the game's .js, .wasm and .data
# (assets, the automation scripts, the fallback font) beside our own page.
set(BRICKMILL_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder the page is built into")

function(brickmill_web_executable)
  add_executable(brickmill main/main_web.cpp)
  target_link_libraries(brickmill PRIVATE app)
  set_target_properties(brickmill PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BRICKMILL_WEB_OUT}" SUFFIX ".js")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  target_link_options(brickmill PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,HEAPU8
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_brickmill_open_picture
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/tools/web/sdl_support.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests/e2e@/e2e"
    "SHELL:--preload-file ${font}@${font}"
    "SHELL:--exclude-file *.md")
  # Relinks when the assets change (the packer reads them at link time).
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/tests/e2e/*)
  set_property(TARGET brickmill APPEND PROPERTY LINK_DEPENDS ${packed} ${CMAKE_SOURCE_DIR}/tools/web/sdl_support.js)
  foreach(page index.html brickmill-page.js)
    configure_file(${CMAKE_SOURCE_DIR}/tools/web/${page} ${BRICKMILL_WEB_OUT}/${page} COPYONLY)
  endforeach()
endfunction()
