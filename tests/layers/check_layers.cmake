# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds each probe of tests/layers and expects it to fail on its header,
# not found; and finds no include that climbs out of its folder with "..",
# which would pass the libraries' views by.
set(failures 0)
list(LENGTH TARGETS count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET TARGETS ${i} target)
  list(GET HEADERS ${i} header)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX MATCH "fatal error: ${header}: No such file or directory" refused "${output}")
  if(status EQUAL 0)
    message(SEND_ERROR "${target}: ${header} was found")
    math(EXPR failures "${failures} + 1")
  elseif(NOT refused)
    message(SEND_ERROR "${target}: failed, but not on ${header}:\n${output}")
    math(EXPR failures "${failures} + 1")
  else()
    message(STATUS "${target}: ${header} is out of its reach")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/game/*.cpp ${SOURCE_DIR}/game/*.h
  ${SOURCE_DIR}/window/*.cpp ${SOURCE_DIR}/window/*.h ${SOURCE_DIR}/toolkit/*.cpp ${SOURCE_DIR}/toolkit/*.h
  ${SOURCE_DIR}/runtime/*.cpp ${SOURCE_DIR}/runtime/*.h ${SOURCE_DIR}/artwork/*.cpp ${SOURCE_DIR}/artwork/*.h)
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
  if(climbing)
    message(SEND_ERROR "${source}: ${climbing}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} includes run against the arrows")
endif()
