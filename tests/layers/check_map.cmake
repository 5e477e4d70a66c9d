# The map check refuses what it should: each case is a small map and a small build,
# and the one problem the check must find in them (none for a map that agrees).
#   cmake -DMODULES=<cmake folder> -DWORK=dir -P check_map.cmake
cmake_minimum_required(VERSION 3.25)
list(APPEND CMAKE_MODULE_PATH ${MODULES})
include(OmbrelLayerMap)

set(header "| target | layer | folder | what it is for | may link |\n|---|---|---|---|---|\n")
set(io "| `ombrel_io` | files | `platform/io` | files | — |\n")
set(engine "| `ombrel_engine` | engine | `platform/engine` | the engine | `ombrel_io` |\n")
set(engine_up "| `ombrel_engine` | engine | `platform/engine` | the engine | `ombrel_io`, `ombrel_core` |\n")
set(core "| `ombrel_core` | toolkit | `core` | the toolkit | `ombrel_engine`, `ombrel_io` |\n")
set(core_unnamed "| `ombrel_core` | toolkit | `core` | the toolkit | `ombrel_engine`, `ombrel_io`, `ombrel_sound` |\n")
set(cloud "| `ombrel_cloud` | gateways | `cloud` | remote configuration | `ombrel_core` |\n")
set(debug "| `ombrel_debug` | gateways | `debug` | the log panel | `ombrel_core` |\n")
set(gateways_sideways "| `ombrel_gateways` | gateways | `gateways` | plug-ins | `ombrel_core`, `ombrel_cloud` |\n")

# What each target of the small builds links: the debug panel links the engine without
# the map's leave; private links come as $<LINK_ONLY:...>; other libraries do not count.
set(OMBREL_BUILT_LINKS_ombrel_engine ombrel_io Threads::Threads)
set(OMBREL_BUILT_LINKS_ombrel_core "$<LINK_ONLY:ombrel_io>" ombrel_engine nlohmann_json::nlohmann_json)
set(OMBREL_BUILT_LINKS_ombrel_cloud ombrel_core)
set(OMBREL_BUILT_LINKS_ombrel_debug ombrel_core "$<LINK_ONLY:ombrel_engine>")
set(OMBREL_BUILT_LINKS_ombrel_gateways ombrel_core)

# case | the map's rows (variables above) | the targets built | the one problem expected
# (a part of its text), or "none"
set(cases
  "Agrees|io engine core|ombrel_io ombrel_engine ombrel_core|none"
  "UnnamedTarget|io engine|ombrel_io ombrel_engine ombrel_core|ombrel_core is a library target the map does not name"
  "TargetGone|io engine core|ombrel_io ombrel_engine|the map names ombrel_core, which the build does not make"
  "LinkNotAllowed|io engine core debug|ombrel_io ombrel_engine ombrel_core ombrel_debug|ombrel_debug links ombrel_engine, which the map does not allow it"
  "MapLinksSideways|io engine core cloud gateways_sideways|ombrel_io ombrel_engine ombrel_core ombrel_cloud ombrel_gateways|link ombrel_cloud (gateways), which is not in a lower layer"
  "MapLinksUpwards|io engine_up core|ombrel_io ombrel_engine ombrel_core|link ombrel_core (toolkit), which is not in a lower layer"
  "MapLinksUnnamed|io engine core_unnamed|ombrel_io ombrel_engine ombrel_core|lets ombrel_core link ombrel_sound, which it does not name"
  "NamedTwice|io engine core core|ombrel_io ombrel_engine ombrel_core|the map names ombrel_core twice"
  "NoTable|||has no table of targets")

set(failures)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 rows)
  list(GET parts 2 built)
  list(GET parts 3 expected)
  string(REPLACE " " ";" rows "${rows}")
  string(REPLACE " " ";" built "${built}")
  set(map ${WORK}/${name}.md)
  if(rows)
    set(text "# A map\n\n${header}")
    foreach(row ${rows})
      string(APPEND text "${${row}}")
    endforeach()
  else()
    set(text "# A map without its table\n")
  endif()
  file(WRITE ${map} "${text}")
  ombrel_compare_layer_map(${map} "${built}" problems)
  if(expected STREQUAL "none")
    if(problems)
      list(APPEND failures "${name}: found problems in a map that agrees: ${problems}")
    endif()
  else()
    list(LENGTH problems count)
    string(FIND "${problems}" "${expected}" at)
    if(NOT count EQUAL 1 OR at EQUAL -1)
      list(APPEND failures "${name}: expected only \"${expected}\", found: ${problems}")
    endif()
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "The map check refuses every case it should")
