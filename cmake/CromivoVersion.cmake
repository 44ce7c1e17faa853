# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's version has one home, the newest entry of debian/changelog: the
# Debian package takes it from there, and so does the build, for `project()`,
# the program's --version and the manual page. Included before `project()`.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
file(STRINGS ${changelog} top LIMIT_COUNT 1)
if(NOT top MATCHES "^cromivo \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "debian/changelog: no version in its first line '${top}'")
endif()
set(CROMIVO_VERSION ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
unset(changelog)
unset(top)
