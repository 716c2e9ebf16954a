# Keeps the layers pointing one way, run as a test:
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayers.cmake
# - The game (logic and scenes) reaches SDL, Box2D, SQLite and JSON only through platform/.
# - Only platform/backend (and src/app, which chooses the backend) includes SDL.
# - platform/ never includes the game.
# - Game logic (not the scene builders) includes platform/core/Scene.h, never Engine.h.
# - The game folders form layers: a lower one never includes a higher one.
# - platform/core includes no other platform folder: the engine's frame loop knows its
#   systems only through the interfaces in core.
# - The platform folders include one another in layers, without circles: no folder
#   includes one that leads back to it. A folder is the first one under platform/
#   (backend/<name> for each backend); the files at the top of platform/ count as one.
# Each breach is printed as "file:line: what"; any breach fails.

cmake_minimum_required(VERSION 3.25)

set(game_folders game player hazards bosses progression frontend scenes)
set(breaches "")

function(scan files pattern what)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "${pattern}")
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
        list(APPEND breaches "${rel}: ${what}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(breaches "${breaches}" PARENT_SCOPE)
endfunction()

set(game_files "")
foreach(folder IN LISTS game_folders)
  file(GLOB_RECURSE found "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  list(APPEND game_files ${found})
endforeach()
scan("${game_files}" "[<\"](SDL|box2d/|sqlite3|nlohmann/)" "a library reached past platform/")

# Components see the engine through the narrow platform/core/Scene.h; the frame loop's
# header is for the scene builders (src/scenes) and the app.
set(logic_files "")
foreach(file IN LISTS game_files)
  if(NOT file MATCHES "/src/scenes/")
    list(APPEND logic_files "${file}")
  endif()
endforeach()
scan("${logic_files}" "\"platform/core/Engine.h\"" "game logic including the frame loop's header")

file(GLOB_RECURSE platform_files "${SOURCE_DIR}/src/platform/*.h" "${SOURCE_DIR}/src/platform/*.cpp")
set(engine_files "")
foreach(file IN LISTS platform_files)
  if(NOT file MATCHES "/src/platform/backend/")
    list(APPEND engine_files "${file}")
  endif()
endforeach()
scan("${engine_files}" "[<\"]SDL" "SDL outside platform/backend")
list(JOIN game_folders "|" game_alternatives)
scan("${platform_files}" "\"(${game_alternatives}|app)/" "the engine including the game")

# The game folders form layers, bottom first: each includes only itself and the folders
# before it in this list. Where a lower folder needs something of a higher one, a small
# interface declared in the lower folder breaks the circle (progression/RunState.h,
# progression/Pilot.h, frontend/BossFight.h, player/BoltTarget.h and the like).
set(game_layers progression frontend game player bosses hazards)
list(LENGTH game_layers layer_count)
math(EXPR below_top "${layer_count} - 2")
foreach(index RANGE ${below_top})
  list(GET game_layers ${index} layer)
  math(EXPR next "${index} + 1")
  list(SUBLIST game_layers ${next} -1 higher)
  list(JOIN higher "|" higher_alternatives)
  file(GLOB_RECURSE layer_files "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
  foreach(file IN LISTS layer_files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${higher_alternatives})/")
    if(NOT lines)
      continue()
    endif()
    file(READ "${file}" text)
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
    foreach(line IN LISTS lines)
      string(FIND "${text}" "${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" newlines "${before}")
      list(LENGTH newlines line_number)
      math(EXPR line_number "${line_number} + 1")
      list(APPEND breaches "${rel}:${line_number}: ${layer}/ includes a game folder above it: ${line}")
    endforeach()
  endforeach()
endforeach()

# The platform folders' include graph.
function(platform_folder rel out)
  if(rel MATCHES "^backend/([^/]+)/")
    set(folder "backend/${CMAKE_MATCH_1}")
  elseif(rel MATCHES "^([^/]+)/")
    set(folder "${CMAKE_MATCH_1}")
  else()
    set(folder "top")
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

set(platform_folders "")
foreach(file IN LISTS platform_files)
  file(RELATIVE_PATH rel "${SOURCE_DIR}/src/platform" "${file}")
  platform_folder("${rel}" from)
  list(APPEND platform_folders "${from}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
  set(text "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"platform/([^\"]*)\".*$" "\\1" included "${line}")
    platform_folder("${included}" to)
    if(to STREQUAL from)
      continue()
    endif()
    if(NOT text)
      file(READ "${file}" text)
    endif()
    string(FIND "${text}" "${line}" at)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines line_number)
    math(EXPR line_number "${line_number} + 1")
    set(where "src/platform/${rel}:${line_number}")
    if(from STREQUAL "core")
      list(APPEND breaches "${where}: the core includes another platform folder: ${line}")
    endif()
    if(NOT DEFINED "via_${from}_${to}")
      set("via_${from}_${to}" "${where}: platform/${to} leads back to platform/${from}, a circle: ${line}")
      list(APPEND "edges_${from}" "${to}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES platform_folders)

# Folders reachable from each folder, by a walk over the edges.
foreach(folder IN LISTS platform_folders)
  set(seen "")
  set(queue ${edges_${folder}})
  while(queue)
    list(POP_FRONT queue next)
    if(NOT next IN_LIST seen)
      list(APPEND seen "${next}")
      list(APPEND queue ${edges_${next}})
    endif()
  endwhile()
  set("reach_${folder}" "${seen}")
endforeach()
# Each include that starts a way back to its own folder.
foreach(from IN LISTS platform_folders)
  foreach(to IN LISTS edges_${from})
    if(from IN_LIST "reach_${to}")
      list(APPEND breaches "${via_${from}_${to}}")
    endif()
  endforeach()
endforeach()

if(breaches)
  list(JOIN breaches "\n" text)
  message(FATAL_ERROR "Layer breaches:\n${text}")
endif()
message(STATUS "Layers point one way")
