# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks of the Debian packages that packaging/build-deb.sh writes, shared by
# the package test of `make test` (desktop_checks.sh) and by the package
# check (package_check.sh). Sourced; each check calls the caller's `fail`
# once for every fault it finds.

# grep that reads all its input before it answers, for the end of a pipe:
# grep -q stops at the first match, and under `set -o pipefail` the writer
# it leaves behind, killed by SIGPIPE, fails the whole pipe when it had
# more to write (a timing matter, more likely on a loaded machine).
quiet_grep() {
  grep "$@" >/dev/null
}

# The upstream part x.y.z of a Debian version: what the program calls its
# version, whatever the archive adds (an epoch, +b1, +deb13u1, ~bpo13+1).
upstream_version() {
  printf '%s\n' "$1" | sed -E 's/^[0-9]+://; s/[-+~].*//'
}

# The files of the binary package, sorted.
deb_expected_files() {
  LC_ALL=C sort <<'LIST'
usr/games/cromivo
usr/share/applications/cromivo.desktop
usr/share/doc/cromivo/changelog.gz
usr/share/doc/cromivo/copyright
usr/share/icons/hicolor/128x128/apps/cromivo.png
usr/share/icons/hicolor/16x16/apps/cromivo.png
usr/share/icons/hicolor/32x32/apps/cromivo.png
usr/share/icons/hicolor/64x64/apps/cromivo.png
usr/share/man/man6/cromivo.6.gz
usr/share/metainfo/it.cromivo.cromivo.metainfo.xml
LIST
}

# What the binary package holds and says about itself.
#   check_deb_contents DEB SOURCE_DIR WORK
# WORK is an empty folder to unpack into.
check_deb_contents() {
  local deb=$1 source=$2 root=$3/root
  local version date
  version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
  date=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)

  local field wanted
  for field in Package:cromivo Version:"$version" Section:games Architecture:"$(dpkg --print-architecture)"; do
    wanted=${field#*:}
    [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "$wanted" ] ||
      fail "${field%%:*} is '$(dpkg-deb -f "$deb" "${field%%:*}")', expected '$wanted'"
  done
  dpkg-deb -f "$deb" Maintainer | quiet_grep '^Cromivo ' || fail "Maintainer does not name the project: $(dpkg-deb -f "$deb" Maintainer)"

  # The libraries the program links, found by dh_shlibdeps, then what no
  # library brings in: the platform plugin that reaches the display, and
  # the fonts that stand in for the window's own.
  local depends needed
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  # Qt's core library is libqt6core6t64 from Debian 13 on (64-bit time).
  local relation
  for needed in libqt6widgets6 libqt6gui6 'libqt6core6(t64)?' libfontconfig1 libc6 qt6-qpa-plugins; do
    printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | quiet_grep -xE "$needed" ||
      fail "Depends lacks $needed"
  done
  # The Liberation 2 fonts, whichever name the release gives them.
  relation='fonts-liberation (>= 1:2.1.5-2~) | fonts-liberation2'
  printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//' | quiet_grep -xF "$relation" ||
    fail "Depends lacks $relation"

  # Package managers show the description as it stands.
  local long_lines
  long_lines=$(dpkg-deb -f "$deb" Description | awk 'length > 80')
  [ -z "$long_lines" ] || fail "description lines over 80 columns: $long_lines"

  mkdir -p "$root"
  dpkg-deb -x "$deb" "$root"
  local listed missing extra
  listed=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
  missing=$(LC_ALL=C comm -23 <(deb_expected_files) <(printf '%s\n' "$listed"))
  extra=$(LC_ALL=C comm -13 <(deb_expected_files) <(printf '%s\n' "$listed"))
  [ -z "$missing" ] || fail "not in the package: $missing"
  [ -z "$extra" ] || fail "in the package but not expected: $extra"

  # Every file and folder carries the changelog's date, none the build's.
  local newer
  newer=$(cd "$root" && find . -newermt "@$date" | head -n 3)
  [ -z "$newer" ] || fail "dated after the changelog entry: $newer"

  local program=$root/usr/games/cromivo
  if [ -f "$program" ]; then
    file -b "$program" | quiet_grep '^ELF .*, stripped' || fail "usr/games/cromivo is not a stripped ELF program: $(file -b "$program")"
    ! readelf -d "$program" | quiet_grep -E '\((RPATH|RUNPATH)\)' || fail "usr/games/cromivo carries a library search path"
    # Built with the distribution's hardening: a position-independent
    # program, whose symbols are all bound at the start (BIND_NOW) and whose
    # relocated data is then read-only (RELRO).
    local dynamic
    dynamic=$(readelf -d "$program")
    printf '%s\n' "$dynamic" | quiet_grep -E '\(FLAGS\) .*\bBIND_NOW\b|\(FLAGS_1\) .*\bNOW\b' ||
      fail "usr/games/cromivo is not linked to bind its symbols at the start (BIND_NOW): $(printf '%s\n' "$dynamic" | grep FLAGS)"
    if ! readelf -h "$program" | quiet_grep -E '^ *Type: +DYN' || ! printf '%s\n' "$dynamic" | quiet_grep -E '\(FLAGS_1\) .*\bPIE\b'; then
      fail "usr/games/cromivo is not a position-independent executable: $(file -b "$program")"
    fi
    readelf -lW "$program" | quiet_grep '^ *GNU_RELRO ' || fail "usr/games/cromivo has no read-only relocations (GNU_RELRO)"
    local answer
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>&1) || fail "the packaged program's --version fails"
    [ "$answer" = "cromivo $(upstream_version "$version")" ] ||
      fail "the packaged program's --version says '$answer', the package is $version"
  fi

  # The launcher finds the program by name on a user's PATH, which holds
  # /usr/games.
  local desktop=$root/usr/share/applications/cromivo.desktop exec
  if [ -f "$desktop" ]; then
    exec=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
    [ -x "$root/usr/games/$exec" ] || fail "the desktop entry's Exec '$exec' is not a program in /usr/games"
  fi

  local page=$root/usr/share/man/man6/cromivo.6.gz out
  if [ -f "$page" ]; then
    gzip -t "$page" || fail "the manual page is not a valid gzip file"
    out=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 2>&1) || fail "groff fails on the packaged manual page"
    [ -z "$out" ] || fail "groff warns on the packaged manual page: $out"
    zcat "$page" | quiet_grep 'cromivo '"$(upstream_version "$version")" ||
      fail "the manual page does not give version $(upstream_version "$version")"
  fi

  local changelog=$root/usr/share/doc/cromivo/changelog.gz
  if [ -f "$changelog" ]; then
    cmp -s <(zcat "$changelog") "$source/debian/changelog" || fail "changelog.gz is not debian/changelog"
  fi
  local copyright=$root/usr/share/doc/cromivo/copyright
  if [ -f "$copyright" ]; then
    cmp -s "$copyright" "$source/debian/copyright" || fail "the copyright file is not debian/copyright"
  fi
}

# appstreamcli's validation, offline: it passes, or fails only for the
# homepage, which the project has no public one for yet (AppStream 1.0 on
# warns of it).
#   appstream_passes validate|validate-tree PATH
appstream_passes() {
  local out status=0 other
  out=$(appstreamcli "$1" --no-net "$2" 2>&1) || status=$?
  printf '%s\n' "$out"
  [ "$status" -eq 0 ] && return 0
  # validate-tree indents its lines under the file's name.
  other=$(printf '%s\n' "$out" | grep -E '^ *[EW]: ' | grep -v ':~: url-homepage-missing$' || true)
  [ -z "$other" ] && printf '%s\n' "$out" | quiet_grep -E '^ *W: .*:~: url-homepage-missing$'
}

# Lintian on the packages a .changes file lists (the source, the game and its
# debugging symbols): no error and no warning. The info and pedantic tags
# left are printed. The one warning let pass is lintian's word that the
# packaged METAINFO does not validate, when its only fault is the homepage.
#   check_lintian CHANGES [METAINFO]
check_lintian() {
  local out status=0
  out=$(lintian --display-info --pedantic --display-experimental --fail-on none "$1" 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "lintian fails to run (status $status): $out"
  # As root, lintian also says that it had rather not run as root.
  out=$(printf '%s\n' "$out" | grep -v -e '^running with root privileges is not recommended!$' -e '^$' || true)
  if [ -n "$out" ]; then
    echo "lintian says:"
    printf '%s\n' "$out"
  else
    echo "lintian says nothing"
  fi
  local bad
  bad=$(printf '%s\n' "$out" | grep -E '^[EW]: ' || true)
  if [ -n "${2:-}" ] && [ -n "$bad" ] && ! printf '%s\n' "$bad" | quiet_grep -v ': appstream-metadata-validation-failed ' &&
    appstream_passes validate "$2" >/dev/null; then
    echo "lintian's one warning is AppStream's missing homepage: let pass"
    bad=
  fi
  [ -z "$bad" ] || fail "lintian errors or warnings: $bad"
}
