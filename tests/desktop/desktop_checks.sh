#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks of an installed tree (made by `cmake --install BUILD --prefix STAGE`).
#   desktop_checks.sh CASE STAGE
# Cases: entry, metainfo, licence, files, man_page, pass_phrase, starts,
# quiet_start, options, wayland, package.
# The settings come from the environment, set by CMakeLists.txt beside this:
#   CROMIVO_SOURCE_DIR, CROMIVO_BUILD_DIR, CROMIVO_VERSION, CROMIVO_PHRASE,
#   WM_CLOSE (the helper that sends WM_DELETE_WINDOW).
set -euo pipefail

case_name=$1
stage=$2
desktop=$stage/share/applications/cromivo.desktop
metainfo=$stage/share/metainfo/it.cromivo.cromivo.metainfo.xml

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=deb_checks.sh
. "$CROMIVO_SOURCE_DIR/tests/desktop/deb_checks.sh"
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
}

# The value of a key of the [Desktop Entry] group (no locale suffix).
entry_value() {
  sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$1"'=//p}' "$desktop" | head -n 1
}

# The program of an Exec line: its first word, field codes dropped.
exec_program() {
  entry_value Exec | sed 's/ %[fFuUdDnNickvm]//g' | awk '{print $1}'
}

# Files of the tree, relative to its top, sorted.
tree_files() {
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
}

expected_files() {
  LC_ALL=C sort <<'LIST'
bin/cromivo
share/applications/cromivo.desktop
share/icons/hicolor/128x128/apps/cromivo.png
share/icons/hicolor/16x16/apps/cromivo.png
share/icons/hicolor/32x32/apps/cromivo.png
share/icons/hicolor/64x64/apps/cromivo.png
share/man/man6/cromivo.6
share/metainfo/it.cromivo.cromivo.metainfo.xml
LIST
}

check_entry() {
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"

  # The launcher finds the program by name on PATH, so the name must be the
  # installed binary's.
  local program tryexec icon
  program=$(exec_program)
  case $program in
    */*) fail "Exec names a path ($program); the prefix is not known when the entry is written" ;;
    *) [ -x "$stage/bin/$program" ] || fail "Exec program '$program' is not installed in bin" ;;
  esac
  tryexec=$(entry_value TryExec)
  [ -z "$tryexec" ] || [ "$tryexec" = "$program" ] || fail "TryExec '$tryexec' differs from Exec '$program'"

  icon=$(entry_value Icon)
  for size in 16 32 64 128; do
    [ -f "$stage/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] ||
      fail "Icon '$icon' has no ${size}x${size} picture in the hicolor theme"
  done
}

check_metainfo() {
  # The offline check of the metainfo together with the tree it lives in:
  # the file name against the component id, the launchable against the
  # installed desktop entries.
  appstream_passes validate-tree "$stage" || fail "appstreamcli validate-tree fails"
  appstream_passes validate "$metainfo" || fail "appstreamcli validate fails"

  local binary newest
  binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
  [ -n "$binary" ] && [ -x "$stage/bin/$binary" ] || fail "provided binary '$binary' is not installed"

  # Releases are listed newest first; the newest is this program's version.
  newest=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 | sed 's/.*version="\([^"]*\)"/\1/')
  [ "$newest" = "$CROMIVO_VERSION" ] ||
    fail "newest release in the metainfo is '$newest', the program is $CROMIVO_VERSION"
}

# What a software centre's catalog makes of the installed tree: the
# component is kept, with icons of the sizes the catalogs hold (a
# component without an icon of 64 pixels at least is dropped).
check_software_centre() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  local out=$work/compose status=0 log
  log=$(appstreamcli compose --no-net --origin=cromivo --prefix=/ --result-root="$out" \
    --data-dir="$out/data" --icons-dir="$out/icons" "$stage" 2>&1) || status=$?
  printf '%s\n' "$log"
  [ "$status" -eq 0 ] || fail "appstreamcli compose fails"
  zcat "$out/data/cromivo.xml.gz" 2>/dev/null | quiet_grep '<id>it.cromivo.cromivo</id>' ||
    fail "the catalog has no component it.cromivo.cromivo"
  # The icons are cached as PNG, or as JPEG XL from AppStream 1.2 on.
  local size
  for size in 64 128; do
    zcat "$out/data/cromivo.xml.gz" | quiet_grep "<icon type=\"cached\" width=\"$size\" height=\"$size\">" &&
      compgen -G "$out/icons/${size}x${size}/it.cromivo.cromivo.*" >/dev/null ||
      fail "the catalog has no ${size}x${size} icon"
  done
}

# One licence, said the same way everywhere: the text in COPYING, the
# metadata's licence and the package's copyright file.
check_licence() {
  cmp -s "$CROMIVO_SOURCE_DIR/COPYING" /usr/share/common-licenses/GPL-3 ||
    fail "COPYING is not the text of the GPL version 3 (base-files' /usr/share/common-licenses/GPL-3)"
  local project
  project=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
  [ "$project" = GPL-3.0-or-later ] || fail "the metainfo's project_license is '$project'"
  # The licence of "Files: *", the paragraph that covers the whole tree.
  local tree
  tree=$(awk '/^Files: \*$/ { f = 1; next } f && /^License: / { print $2; exit } /^$/ { f = 0 }' \
    "$CROMIVO_SOURCE_DIR/debian/copyright")
  [ "$tree" = GPL-3+ ] || fail "debian/copyright gives the tree the licence '$tree'"
}

check_files() {
  local extra missing
  missing=$(LC_ALL=C comm -23 <(expected_files) <(tree_files "$stage"))
  extra=$(LC_ALL=C comm -13 <(expected_files) <(tree_files "$stage"))
  [ -z "$missing" ] || fail "not installed: $missing"
  [ -z "$extra" ] || fail "installed but not expected: $extra"

  local binary=$stage/bin/cromivo
  if [ -f "$binary" ]; then
    [ -x "$binary" ] || fail "bin/cromivo is not executable"
    file -b "$binary" | quiet_grep '^ELF .* executable' || fail "bin/cromivo is not an ELF executable: $(file -b "$binary")"
    # The game links only system libraries; a search path of its own would
    # make it load libraries from beside the prefix.
    if readelf -d "$binary" | quiet_grep -E '\((RPATH|RUNPATH)\)'; then
      fail "bin/cromivo carries a library search path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
    fi
  fi

  # Each theme icon is the window icon of its size, pixel for pixel,
  # transparency included; the larger ones are the 32-pixel icon with each
  # of its pixels repeated (ImageMagick's -sample), not smoothed.
  local icon size from
  for icon in 16:16 32:32 64:32 128:32; do
    size=${icon%:*} from=${icon#*:}
    local png=$stage/share/icons/hicolor/${size}x${size}/apps/cromivo.png
    local xpm=$CROMIVO_SOURCE_DIR/artwork/shuttle-$from.xpm
    [ -f "$png" ] || continue
    local shape
    shape=$(identify -format '%m %wx%h' "$png")
    [ "$shape" = "PNG ${size}x${size}" ] || fail "$png is '$shape', expected 'PNG ${size}x${size}'"
    local differing
    # ImageMagick 6 prints the count, 7.1.2 the count and its share.
    differing=$(imagemagick "$xpm" -sample "${size}x${size}" png:- | compare -channel RGBA -metric AE - "$png" null: 2>&1 || true)
    [ "${differing%% *}" = 0 ] || fail "$png differs from shuttle-$from.xpm made ${size} pixels in $differing pixels"
  done
}

# ImageMagick's own command: magick from version 7 on, convert before.
imagemagick() {
  if command -v magick >/dev/null; then magick "$@"; else convert "$@"; fi
}

check_man_page() {
  local page=$stage/share/man/man6/cromivo.6 out
  [ -f "$page" ] || { fail "no man page"; return; }

  out=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$page" 2>&1) || fail "groff fails on the man page"
  [ -z "$out" ] || fail "groff warns: $out"

  command -v man >/dev/null || { fail "man is not installed"; return; }
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l fails"
  [ -z "$out" ] || fail "man -l warns: $out"
  # The page is found by name in section 6 under the prefix.
  MANPATH=$stage/share/man man -w 6 cromivo >/dev/null 2>&1 || fail "man does not find cromivo(6) under the prefix"
}

check_pass_phrase() {
  # The program keeps only a digest of the pass phrase; no file of the
  # install (help page, metadata, icons, binary) may give the text away.
  local file
  while read -r file; do
    sh "$CROMIVO_SOURCE_DIR/tests/text_not_in_file.sh" "$CROMIVO_PHRASE" "$stage/$file" >/dev/null ||
      fail "$file holds the pass phrase"
  done < <(tree_files "$stage")
}

# Set by the cases that need them, read by their clean-up at exit.
work=""
xvfb_pid=""
game_pid=""
bus_pid=""
weston_pid=""

# Starts the installed game from its desktop entry's command on an X server
# of its own, checks its window, closes it as a window manager would and
# expects a clean end with nothing printed.
#   start_and_close RUNTIME
# RUNTIME is the session's runtime folder: "own" (a fresh one, as a desktop
# session has), "unset" (no XDG_RUNTIME_DIR, as in a root shell), "foreign"
# (one this user may not use, as after su from a desktop session), "gone"
# (a path that does not exist, a session that ended) or "file" (a path to a
# plain file). The temporary folder is the test's own and must stay empty.
start_and_close() {
  local runtime_mode=$1
  work=$(mktemp -d)
  cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    game_pid="" xvfb_pid="" bus_pid=""
    rm -rf "$work"
  }
  trap cleanup EXIT

  # Xvfb picks a free display and writes its number once it accepts clients.
  mkfifo "$work/displayfd"
  # No auto-repeat: a key held a little long on a loaded machine is still one key.
  Xvfb -displayfd 3 -noreset -nolisten tcp -r -screen 0 1024x768x24 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  read -r number <"$work/displayfd" || true
  [ -n "$number" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; return; }
  export DISPLAY=:$number

  # A home and runtime folder of its own, and no other place named for
  # settings, caches or data, to see that the game leaves nothing behind.
  mkdir -m 700 "$work/home" "$work/runtime" "$work/tmp"
  local runtime=(XDG_RUNTIME_DIR="$work/runtime")
  case $runtime_mode in
    own) ;;
    unset) runtime=(-u XDG_RUNTIME_DIR) ;;
    foreign)
      # Root can hand the folder to another user; anyone else makes it
      # readable by all, which the toolkit refuses just the same.
      if [ "$(id -u)" -eq 0 ]; then chown nobody "$work/runtime"; else chmod 755 "$work/runtime"; fi
      ;;
    gone) runtime=(XDG_RUNTIME_DIR="$work/gone/runtime") ;;
    file)
      : >"$work/runtime-file"
      runtime=(XDG_RUNTIME_DIR="$work/runtime-file")
      ;;
  esac
  # A session bus of its own, as a desktop session has one. Without one, the
  # toolkit's accessibility bridge would have D-Bus start a bus for the
  # display, which writes into the home and the runtime folder.
  dbus-daemon --session --fork --address="unix:path=$work/bus" --print-pid=5 5>"$work/bus.pid" ||
    { fail "cannot start a session bus"; return; }
  bus_pid=$(cat "$work/bus.pid")
  local command
  command=$(entry_value Exec | sed 's/ %[fFuUdDnNickvm]//g')
  # The game shows on this X server, whatever platform the caller's
  # environment names.
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
    "${runtime[@]}" HOME=$work/home TMPDIR=$work/tmp PATH="$stage/bin:$PATH" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" \
    sh -c "exec $command" >"$work/game.log" 2>&1 &
  game_pid=$!

  # Wait for the window, or for the program to end without one.
  timeout 60 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^CROMIVO$' >"$work/window" &
  local search_pid=$! first="" status=0
  wait -n -p first "$search_pid" "$game_pid" || status=$?
  if [ "$first" = "$game_pid" ]; then
    game_pid=""
    cat "$work/game.log"
    fail "the program ended with status $status before showing a window"
    return
  fi
  local window
  window=$(head -n 1 "$work/window")
  if [ -z "$window" ]; then
    cat "$work/game.log"
    fail "no visible window named CROMIVO from the started program"
    return
  fi

  local exe
  exe=$(readlink "/proc/$game_pid/exe" || true)
  [ "$exe" = "$(readlink -f "$stage/bin/cromivo")" ] || fail "the Exec line started '$exe', not the installed binary"

  # A desktop shell ties the window to its launcher through WM_CLASS.
  local wm_class wanted
  wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
  wanted=$(entry_value StartupWMClass)
  [ -n "$wanted" ] || wanted=cromivo
  [ "$wm_class" = "$wanted" ] || fail "window class '$wm_class', the desktop entry expects '$wanted'"

  "$WM_CLOSE" "$window" || fail "could not ask the window to close"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game exited with status $status after its window was closed"
  [ ! -s "$work/game.log" ] || fail "the game printed (runtime folder: $runtime_mode): $(head -c 2000 "$work/game.log")"

  local left
  left=$(cd "$work" && find home runtime tmp -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "the game left files behind: $left"
}

check_starts() { start_and_close own; }

# A start with no runtime folder that the user can use: none (a root shell),
# another user's (su from a desktop), one that is gone, a plain file.
check_quiet_start() {
  local mode
  for mode in unset foreign gone file; do
    start_and_close "$mode"
    trap - EXIT
    cleanup
  done

  # Without a runtime folder libwayland finds no compositor: the game says
  # so in its one line, alone, and leaves nothing in the temporary folder.
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -m 700 "$work/tmp"
  local status=0
  env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work/tmp" QT_QPA_PLATFORM=wayland \
    "$stage/bin/cromivo" >"$work/game.log" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "without a Wayland compositor the game exited with status $status"
  [ "$(cat "$work/game.log")" = 'cromivo: cannot open Wayland display "wayland-0"' ] ||
    fail "without a runtime folder, on Wayland, the game printed: $(head -c 2000 "$work/game.log")"
  [ -z "$(ls -A "$work/tmp")" ] || fail "the start left in the temporary folder: $(ls -A "$work/tmp")"
}

# The two options, answered without a display, and any other argument
# ignored: the game then starts, and without a display says so.
check_options() {
  local program=$stage/bin/cromivo out err status errors
  errors=$(mktemp)
  local -a cases=(
    # status|arguments|patterns that some line of stdout matches...
    "0|--version|^cromivo $CROMIVO_VERSION\$"
    "0|--help|^Uso: cromivo|gioco|--help|--version|man 6 cromivo"
    "0|-style fusion --version|^cromivo $CROMIVO_VERSION\$"
    "0|--version --help|^cromivo $CROMIVO_VERSION\$"
    "0|--help --version|^Uso: cromivo"
    "1|--versione|"
    "1|-version|"
  )
  local entry args pattern
  for entry in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$entry"
    local want=${fields[0]}
    args=${fields[1]}
    status=0
    # shellcheck disable=SC2086 # the arguments are split as a shell would
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "$program" $args 2>"$errors") ||
      status=$?
    err=$(cat "$errors")
    [ "$status" -eq "$want" ] || { fail "cromivo $args: status $status, expected $want"; continue; }
    if [ "$want" -eq 0 ]; then
      [ -z "$err" ] || fail "cromivo $args printed on stderr: $err"
      for pattern in "${fields[@]:2}"; do
        printf '%s\n' "$out" | quiet_grep -e "$pattern" || fail "cromivo $args: no line matches '$pattern' in: $out"
      done
    else
      # An ignored argument leaves the game to start, which needs a display.
      [ -z "$out" ] || fail "cromivo $args printed on stdout: $out"
      [ "$err" = "cromivo: cannot open display: DISPLAY is not set" ] ||
        fail "cromivo $args, with no display: '$err'"
    fi
  done
  rm -f "$errors"

  # The version is one line, and the help short enough to read at once.
  [ "$("$program" --version | wc -l)" -eq 1 ] || fail "--version prints more than one line"
  [ "$("$program" --help | wc -l)" -le 20 ] || fail "--help is longer than 20 lines"

  # An answer that cannot be written is an error, said on stderr.
  status=0
  err=$("$program" --version 2>&1 >/dev/full) || status=$?
  [ "$status" -eq 1 ] || fail "--version into a full device: status $status, expected 1"
  [ -n "$err" ] || fail "--version into a full device says nothing"
}

check_wayland() {
  work=$(mktemp -d)
  mkdir -m 700 "$work/runtime"
  cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
  }
  trap cleanup EXIT

  # A Wayland compositor that draws nowhere, and the installed game as its
  # native client: the game's requests to it are logged.
  XDG_RUNTIME_DIR=$work/runtime weston --backend=headless-backend.so --socket=cromivo-test --idle-time=0 \
    >"$work/weston.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$work/runtime/cromivo-test" ] && break; sleep 0.05; done
  [ -S "$work/runtime/cromivo-test" ] || { cat "$work/weston.log"; fail "weston did not start"; return; }

  env -u DISPLAY -u QT_QPA_PLATFORMTHEME XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY=cromivo-test WAYLAND_DEBUG=client "$stage/bin/cromivo" >"$work/game.log" 2>&1 &
  game_pid=$!
  # The window is a toplevel titled CROMIVO, and its first picture is
  # handed over: a buffer attached to a surface and committed. libwayland
  # writes an object as interface@id, from 1.23 on as interface#id.
  local shown=""
  for _ in $(seq 200); do
    if grep -q 'xdg_toplevel[@#][0-9]*\.set_title("CROMIVO")' "$work/game.log" &&
      grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer[@#]' "$work/game.log"; then
      shown=1
      break
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$shown" ] || { tail -n 20 "$work/game.log"; fail "the game showed no window on Wayland"; return; }
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || { tail -n 20 "$work/game.log"; fail "the game ended on Wayland"; return; }
  # Nothing but the protocol log: no warning from the toolkit.
  local other
  # (each line stamped with the time: in milliseconds, or, by libwayland 1.26
  # of Debian unstable, the time of day).
  other=$(grep -v '^\[ *[0-9.:]*\] ' "$work/game.log" | head -n 5 || true)
  [ -z "$other" ] || fail "the game printed on Wayland: $other"
}

# The Debian package, built as `make package` builds it, from a copy of the
# source tree: its contents and lintian's verdict.
check_package() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT

  local version deb
  version=$(dpkg-parsechangelog -l "$CROMIVO_SOURCE_DIR/debian/changelog" -S Version)
  bash "$CROMIVO_SOURCE_DIR/packaging/build-deb.sh" "$work/out" >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log"; fail "the package does not build"; return; }
  deb=$work/out/cromivo_${version}_$(dpkg --print-architecture).deb
  check_deb_contents "$deb" "$CROMIVO_SOURCE_DIR" "$work"
  check_lintian "$work/out/cromivo_${version}_$(dpkg --print-architecture).changes" \
    "$work/root/usr/share/metainfo/it.cromivo.cromivo.metainfo.xml"
}

# The package as Debian's build daemons rebuild it for a new Qt: a
# binary-only rebuild, version +b1, which builds and whose program still
# answers with the upstream version.
check_package_rebuild() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT

  local version deb answer
  version=$(dpkg-parsechangelog -l "$CROMIVO_SOURCE_DIR/debian/changelog" -S Version)+b1
  bash "$CROMIVO_SOURCE_DIR/packaging/build-deb.sh" "$work/out" --bin-nmu 1 >"$work/build.log" 2>&1 ||
    { tail -n 40 "$work/build.log"; fail "the rebuild does not build"; return; }
  deb=$work/out/cromivo_${version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || { fail "the rebuild wrote no $deb"; return; }
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the rebuild's Version is $(dpkg-deb -f "$deb" Version)"
  dpkg-deb -x "$deb" "$work/root"
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/games/cromivo" --version 2>&1) ||
    fail "the rebuilt program's --version fails"
  [ "$answer" = "cromivo $CROMIVO_VERSION" ] || fail "the rebuilt program says '$answer', not 'cromivo $CROMIVO_VERSION'"
  echo "rebuilt as $version: $answer"
}

case $case_name in
  wayland) check_wayland ;;
  entry) check_entry ;;
  metainfo) check_metainfo ;;
  software_centre) check_software_centre ;;
  files) check_files ;;
  licence) check_licence ;;
  man_page) check_man_page ;;
  pass_phrase) check_pass_phrase ;;
  starts) check_starts ;;
  quiet_start) check_quiet_start ;;
  options) check_options ;;
  package) check_package ;;
  package_rebuild) check_package_rebuild ;;
  *) echo "unknown case '$case_name'"; exit 2 ;;
esac
finish
