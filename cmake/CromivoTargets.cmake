# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared settings for every target of the project.

# Warnings for one target; errors too when CROMIVO_WERROR is on.
function(cromivo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic -Wconversion -Wno-sign-conversion)
  if(CROMIVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A folder's view: an include folder that holds nothing but a link to the
# source folder, so that its headers are included as "folder/name.h" and no
# other folder of the tree can be reached through it.
function(cromivo_folder_view out folder source)
  set(view ${PROJECT_BINARY_DIR}/views/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${source} ${view}/${folder} SYMBOLIC)
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# A static library of the folder it is declared in. It shows the libraries
# that link it its own folder's view, and nothing more: a target sees the
# folders of the libraries it links, directly or through others, and no
# other folder, so an include that runs against the arrows between the
# libraries does not compile.
function(cromivo_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  cromivo_folder_view(view ${folder} ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${view})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  cromivo_warnings(${target})
endfunction()

# The environment of every Qt Test run: the offscreen platform, so that no
# display is needed, and the sanitizers' settings in a sanitizer build.
function(cromivo_qtest_environment out)
  set(env "QT_QPA_PLATFORM=offscreen")
  if(CROMIVO_SANITIZE)
    list(APPEND env
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set(${out} ${env} ${ARGN} PARENT_SCOPE)
endfunction()

# A run of a Qt Test executable registered with CTest, with the common
# environment and any further NAME=value entries (a later entry wins).
function(cromivo_qtest_run name target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT;LABELS" ${ARGN})
  add_test(NAME ${name} COMMAND ${target})
  cromivo_qtest_environment(env ${ARG_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${ARG_LABELS}")
endfunction()

# A Qt Test executable and its run. Tests include the layers they test as
# "folder/name.h" and the shared test helpers as "support/name.h".
function(cromivo_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  cromivo_folder_view(support support ${PROJECT_SOURCE_DIR}/tests/support)
  target_include_directories(${name} PRIVATE ${support})
  cromivo_warnings(${name})
  cromivo_qtest_run(${name} ${name} ENVIRONMENT ${ARG_ENVIRONMENT} LABELS ${ARG_LABELS})
endfunction()
