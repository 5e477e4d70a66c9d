# The map of the layers (docs/architecture.md) against the build.
#
# The map holds one table row per library target, bottom layer first:
#   | `ombrel_core` | toolkit | `core` | what it is for | `ombrel_engine`, `ombrel_io` |
# that is the target, its layer, its folder, what it is for and the targets it may
# link ("—" for none). Layers are ordered by their first row: a target may be
# allowed to link only targets of lower layers, so the map itself has no link
# upwards, none sideways and no cycle.
#
# No CMake of the build is needed here, so the test of the check runs this file
# in script mode over maps of its own.

# Reads the map's table into <prefix>_TARGETS, <prefix>_LAYERS (in order), and per
# target <prefix>_LAYER_<target> and <prefix>_LINKS_<target>. Rows that are not
# about a target (the header, the other tables of the page) are passed over.
function(ombrel_read_layer_map file prefix)
  file(STRINGS ${file} rows REGEX "^\\| `ombrel_[a-z0-9_]+` \\|")
  set(targets)
  set(layers)
  foreach(row ${rows})
    string(REGEX MATCH "^\\| `(ombrel_[a-z0-9_]+)` \\| ([^|]*[^ |]) *\\|" head "${row}")
    if(NOT head)
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    set(layer "${CMAKE_MATCH_2}")
    string(REGEX MATCH "\\|([^|]*)\\| *$" last "${row}")
    string(REGEX MATCHALL "`ombrel_[a-z0-9_]+`" links "${CMAKE_MATCH_1}")
    list(TRANSFORM links REPLACE "`" "")
    list(APPEND targets ${target})
    if(NOT layer IN_LIST layers)
      list(APPEND layers "${layer}")
    endif()
    set(${prefix}_LAYER_${target} "${layer}" PARENT_SCOPE)
    set(${prefix}_LINKS_${target} "${links}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_TARGETS "${targets}" PARENT_SCOPE)
  set(${prefix}_LAYERS "${layers}" PARENT_SCOPE)
endfunction()

# Compares the map with the build. <built> lists the layer targets the build made;
# for each, the variable OMBREL_BUILT_LINKS_<target> holds what it links (anything:
# only the layer targets among it count). Sets <out> to the problems found, one
# sentence each; empty when the map and the build agree.
function(ombrel_compare_layer_map file built out)
  ombrel_read_layer_map(${file} map)
  set(problems)
  if(NOT map_TARGETS)
    list(APPEND problems "${file} has no table of targets")
  endif()
  foreach(target ${built})
    if(NOT target IN_LIST map_TARGETS)
      list(APPEND problems "${target} is a library target the map does not name: add its row to ${file}")
      continue()
    endif()
    foreach(link ${OMBREL_BUILT_LINKS_${target}})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link IN_LIST built AND NOT link IN_LIST map_LINKS_${target})
        list(APPEND problems "${target} links ${link}, which the map does not allow it")
      endif()
    endforeach()
  endforeach()
  set(seen)
  foreach(target ${map_TARGETS})
    if(target IN_LIST seen)
      list(APPEND problems "the map names ${target} twice")
    endif()
    list(APPEND seen ${target})
    if(NOT target IN_LIST built)
      list(APPEND problems "the map names ${target}, which the build does not make")
    endif()
    list(FIND map_LAYERS "${map_LAYER_${target}}" rank)
    foreach(link ${map_LINKS_${target}})
      if(NOT link IN_LIST map_TARGETS)
        list(APPEND problems "the map lets ${target} link ${link}, which it does not name")
        continue()
      endif()
      list(FIND map_LAYERS "${map_LAYER_${link}}" below)
      if(NOT below LESS rank)
        list(APPEND problems
          "the map lets ${target} (${map_LAYER_${target}}) link ${link} (${map_LAYER_${link}}), which is not in a lower layer")
      endif()
    endforeach()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()
