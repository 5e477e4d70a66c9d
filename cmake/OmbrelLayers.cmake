# The layers of the game as build targets.
#
# Every target sees the headers of its own folder and of the targets it links,
# nothing else: its include root is a folder of its own in the build tree that
# holds one link to its source folder. A header included in the wrong direction
# (a game header from the engine, the board from the score) is simply not there
# and the compiler stops on it. Targets that are not the window backend or the
# HTTP client also get stand-ins for SDL's and curl's headers that stop the build
# with a message, since those live in the system folders every target searches.

set(OMBREL_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)
set(OMBREL_POISON_ROOT ${CMAKE_BINARY_DIR}/layers/_forbidden)

# Writes the stand-ins once per configuration.
function(ombrel_write_forbidden_headers)
  file(REMOVE_RECURSE ${OMBREL_POISON_ROOT})
  set(kinds "SDL2|SDL is for the window backend only (platform/backend/sdl)"
            "curl|curl is for the HTTP service only (platform/services/backend)")
  foreach(kind ${kinds})
    string(REPLACE "|" ";" parts "${kind}")
    list(GET parts 0 folder)
    list(GET parts 1 why)
    file(GLOB headers /usr/include/${folder}/*.h /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      set(text "#error \"${folder}/${name} included outside its layer: ${why}\"\n")
      file(WRITE ${OMBREL_POISON_ROOT}/${folder}/${name} "${text}")
      if(folder STREQUAL "SDL2")
        # SDL's own include folder is also searched as <SDL.h>.
        file(WRITE ${OMBREL_POISON_ROOT}/${name} "${text}")
      endif()
    endforeach()
  endforeach()
endfunction()
ombrel_write_forbidden_headers()

# ombrel_layer(<target> FOLDER <folder under src/> [SOURCES ...] [LINKS ...]
#              [PRIVATE_LINKS ...] [ALLOW_SDL] [ALLOW_CURL])
# A static library of the listed sources (paths relative to the folder), or an
# interface library when there are none.
function(ombrel_layer target)
  cmake_parse_arguments(arg "ALLOW_SDL;ALLOW_CURL" "FOLDER" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  set(root ${OMBREL_LAYER_ROOT}/${target})
  get_filename_component(parent ${root}/${arg_FOLDER} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${arg_FOLDER})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${arg_FOLDER} ${root}/${arg_FOLDER} SYMBOLIC)
  endif()

  if(arg_SOURCES)
    list(TRANSFORM arg_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/${arg_FOLDER}/)
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
    if(NOT arg_ALLOW_SDL AND NOT arg_ALLOW_CURL)
      target_include_directories(${target} BEFORE PRIVATE ${OMBREL_POISON_ROOT})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${arg_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY OMBREL_LAYER_SOURCES ${arg_SOURCES})
  set_property(GLOBAL APPEND PROPERTY OMBREL_LAYER_TARGETS ${target})
endfunction()

# Every source file under src/ belongs to exactly one target: a file left out of
# every list would otherwise be silently never built.
function(ombrel_check_every_source_listed)
  get_property(listed GLOBAL PROPERTY OMBREL_LAYER_SOURCES)
  get_property(extra GLOBAL PROPERTY OMBREL_OTHER_SOURCES)
  list(APPEND listed ${extra})
  file(GLOB_RECURSE present ${PROJECT_SOURCE_DIR}/src/*.cpp)
  foreach(file ${present})
    if(NOT file IN_LIST listed)
      message(SEND_ERROR "${file} belongs to no target: add it to its folder's CMakeLists.txt")
    endif()
  endforeach()
endfunction()

# The map of record, docs/architecture.md, names every layer target, its layer and
# what it may link: a target the map does not name, a link it does not allow, a
# row for a target that is gone or a link the map allows upwards stops the build.
# Run once every target is made (after the last add_subdirectory of src/).
include(OmbrelLayerMap)
function(ombrel_check_layer_map)
  set(map ${PROJECT_SOURCE_DIR}/docs/architecture.md)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${map})
  get_property(built GLOBAL PROPERTY OMBREL_LAYER_TARGETS)
  foreach(target ${built})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    set(OMBREL_BUILT_LINKS_${target} "${links}")
  endforeach()
  ombrel_compare_layer_map(${map} "${built}" problems)
  foreach(problem ${problems})
    message(SEND_ERROR "Layer map: ${problem}")
  endforeach()
endfunction()

# Sources built into executables rather than layers.
function(ombrel_executable_sources)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY OMBREL_OTHER_SOURCES ${ARGN})
endfunction()

# ombrel_test_binary(<name> DIRS <folders under tests/> LINKS ...)
# One test binary for one layer: its tests link that layer and what is below it.
function(ombrel_test_binary name)
  cmake_parse_arguments(arg "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir ${arg_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_LINKS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE OMBREL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
