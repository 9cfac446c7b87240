cmake_minimum_required(VERSION 3.20)
# Fails when a core folder includes a folder above it, or when anything in the core includes Qt.
# Run as a test: cmake -DSOURCE_DIR=<project root> -P check_layers.cmake
#
# The core's folders from the bottom up; each may include only itself and the folders before it.
set(layers store reference matches report stats site exchange)

set(faults "")
list(LENGTH layers layer_count)
math(EXPR last "${layer_count} - 1")
foreach(position RANGE ${last})
  list(GET layers ${position} folder)
  list(SUBLIST layers 0 ${position} below)
  file(GLOB sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
      if(line MATCHES "<Q[A-Za-z]*>|<Qt|\"Q[A-Z][A-Za-z]*\"")
        string(APPEND faults "${name}: the core includes Qt: ${line}\n")
      elseif(line MATCHES "\"([a-z_]+)/[^\"]+\"")
        set(target "${CMAKE_MATCH_1}")
        if(NOT target STREQUAL folder AND NOT target IN_LIST below)
          string(APPEND faults "${name}: ${folder}/ may not include ${target}/: ${line}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Layering broken:\n${faults}")
endif()
message(STATUS "Layering holds: ${layers}, each including only the folders before it.")
