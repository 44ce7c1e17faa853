# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Every version that Debian's archive may give the package configures, with
# the upstream version for the program; a first line that holds no version
# stops the configuration.
#   cmake -DSOURCE_DIR=... -DWORK=... -P archive_versions.cmake
include(${SOURCE_DIR}/cmake/CromivoVersion.cmake)

set(accepted
  "1.0.0=1.0.0"            # the release
  "1.0.0+b1=1.0.0"         # a binary-only rebuild, as every Qt transition makes
  "1.0.0+nmu1=1.0.0"       # a non-maintainer upload
  "1.0.0+deb13u1=1.0.0"    # a stable update
  "1.0.0~bpo13+1=1.0.0"    # a backport
  "1:2.10.3+b2=2.10.3"     # an epoch
  "1.0.0-1=1.0.0")         # a Debian revision, were the package no longer native
set(refused "1.0" "1.0.0.1" "1.0.0 " "v1.0.0" "1.0.0+b1)")

file(MAKE_DIRECTORY ${WORK})
set(failures 0)
foreach(case ${accepted})
  string(REPLACE "=" ";" case "${case}")
  list(GET case 0 version)
  list(GET case 1 upstream)
  file(WRITE ${WORK}/changelog "cromivo (${version}) unstable; urgency=medium\n")
  cromivo_upstream_version(found ${WORK}/changelog)
  if(NOT found STREQUAL upstream)
    message(SEND_ERROR "${version}: the build takes '${found}', not '${upstream}'")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
foreach(version ${refused})
  file(WRITE ${WORK}/changelog "cromivo (${version}) unstable; urgency=medium\n")
  file(WRITE ${WORK}/one.cmake
    "include(${SOURCE_DIR}/cmake/CromivoVersion.cmake)\ncromivo_upstream_version(v ${WORK}/changelog)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/one.cmake RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    message(SEND_ERROR "'${version}' was taken for a version")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} versions read wrongly")
endif()
