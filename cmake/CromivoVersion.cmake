# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's version has one home, the newest entry of debian/changelog: the
# Debian package takes it from there, and so does the build, for `project()`,
# the program's --version and the manual page. Included before `project()`.

# The upstream version x.y.z of a changelog's newest entry, whatever
# Debian's archive adds to it: an epoch (1:), a binary-only rebuild (+b1),
# a non-maintainer upload (+nmu1), a stable update (+deb13u1), a backport
# (~bpo13+1), a Debian revision (-1). Anything else stops the configuration.
function(cromivo_upstream_version out changelog)
  file(STRINGS ${changelog} top LIMIT_COUNT 1)
  if(NOT top MATCHES "^cromivo \\(([0-9]+:)?([0-9]+\\.[0-9]+\\.[0-9]+)([-+~][0-9A-Za-z.+~-]*)?\\) ")
    message(FATAL_ERROR "${changelog}: no version in its first line '${top}'")
  endif()
  set(${out} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
  cromivo_upstream_version(CROMIVO_VERSION ${changelog})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  unset(changelog)
endif()
