# The browser build: the same engine, game and scenes as the desktop, with the page's
# app and backend, linked with the libraries scripts/build-web builds for emscripten.
set(SKYBOLT_WEB_PREFIX "" CACHE PATH "The libraries built for the browser")
set(SKYBOLT_WEB_ASSETS "${CMAKE_BINARY_DIR}/assets" CACHE PATH "The assets as the page packs them")
set(SKYBOLT_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page goes")

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

add_library(skybolt_web_sqlite STATIC IMPORTED)
set_target_properties(skybolt_web_sqlite PROPERTIES
  IMPORTED_LOCATION "${SKYBOLT_WEB_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${SKYBOLT_WEB_PREFIX}/include")
# nlohmann-json is headers only: Debian's copy, beside the build (the system include
# folder itself would hide emscripten's C library).
add_library(skybolt_web_json INTERFACE)
target_include_directories(skybolt_web_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/include")

# clang 14 knows no -Wshadow=local, and warns that the coroutine types its libc++ has
# (platform/core/Coroutine.h) will go; the game throws and catches at the library edges.
list(REMOVE_ITEM SKYBOLT_WARNINGS -Wshadow=local)
list(APPEND SKYBOLT_WARNINGS -Wno-deprecated-experimental-coroutine)
set(SKYBOLT_WEB_FLAGS -fexceptions)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
# The desktop's font and network lookups; the page has its own in backend/web.
list(REMOVE_ITEM PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/backend/sdl/SdlFonts.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/services/NetworkSystem.cpp)
add_library(skybolt_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(skybolt_platform PUBLIC src)
target_compile_options(skybolt_platform PRIVATE ${SKYBOLT_WARNINGS} PUBLIC ${SKYBOLT_WEB_FLAGS})
target_compile_definitions(skybolt_platform PUBLIC SKYBOLT_ASSET_DIR="/assets")
target_link_libraries(skybolt_platform
  PUBLIC SDL2::SDL2-static
  PRIVATE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static box2d::box2d
          skybolt_web_json skybolt_web_sqlite)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/game/*.cpp src/hazards/*.cpp src/player/*.cpp src/bosses/*.cpp
  src/progression/*.cpp src/frontend/*.cpp src/scenes/*.cpp)
add_library(skybolt_game STATIC ${GAME_SOURCES})
target_compile_options(skybolt_game PRIVATE ${SKYBOLT_WARNINGS})
target_link_libraries(skybolt_game PUBLIC skybolt_platform)

# The page's app: no command line (the address's query stands in for the few choices a
# page needs), the frame loop handed to the browser.
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
add_executable(skybolt ${WEB_APP_SOURCES})
target_compile_options(skybolt PRIVATE ${SKYBOLT_WARNINGS})
target_link_libraries(skybolt PRIVATE skybolt_game)
set_target_properties(skybolt PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SKYBOLT_WEB_OUT}")
target_link_options(skybolt PRIVATE
  -fexceptions -Os
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sMINIFY_HTML=0
  -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_skybolt_report','_skybolt_play_script','_skybolt_widget_rect','_skybolt_storage_mounted','_skybolt_storage_synced']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','FS']"
  # SDL's audio and main loop call these from its JavaScript; named in a file, as a '$'
  # would not survive the make and shell quoting.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  "--preload-file" "${SKYBOLT_WEB_ASSETS}@/assets")
set_property(TARGET skybolt APPEND PROPERTY LINK_DEPENDS "${SKYBOLT_WEB_ASSETS}/.stamp")
