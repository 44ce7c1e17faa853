#!/usr/bin/env bash
# Checks of an installed tree (made by `cmake --install BUILD --prefix STAGE`).
#   desktop_checks.sh CASE STAGE
# Cases: entry, metainfo, files, man_page, pass_phrase, starts, wayland, package.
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
share/icons/hicolor/16x16/apps/cromivo.png
share/icons/hicolor/32x32/apps/cromivo.png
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
  for size in 16 32; do
    [ -f "$stage/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] ||
      fail "Icon '$icon' has no ${size}x${size} picture in the hicolor theme"
  done
}

check_metainfo() {
  # The offline check of the metainfo together with the tree it lives in:
  # the file name against the component id, the launchable against the
  # installed desktop entries.
  appstreamcli validate-tree --no-net --explain "$stage" || fail "appstreamcli validate-tree fails"
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate fails"

  local binary newest
  binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
  [ -n "$binary" ] && [ -x "$stage/bin/$binary" ] || fail "provided binary '$binary' is not installed"

  # Releases are listed newest first; the newest is this program's version.
  newest=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 | sed 's/.*version="\([^"]*\)"/\1/')
  [ "$newest" = "$CROMIVO_VERSION" ] ||
    fail "newest release in the metainfo is '$newest', the program is $CROMIVO_VERSION"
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
    file -b "$binary" | grep -q '^ELF .* executable' || fail "bin/cromivo is not an ELF executable: $(file -b "$binary")"
    # The game links only system libraries; a search path of its own would
    # make it load libraries from beside the prefix.
    if readelf -d "$binary" | grep -qE '\((RPATH|RUNPATH)\)'; then
      fail "bin/cromivo carries a library search path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
    fi
  fi

  # Each theme icon is the window icon of its size, pixel for pixel,
  # transparency included.
  for size in 16 32; do
    local png=$stage/share/icons/hicolor/${size}x${size}/apps/cromivo.png
    local xpm=$CROMIVO_SOURCE_DIR/artwork/shuttle-$size.xpm
    [ -f "$png" ] || continue
    local shape
    shape=$(identify -format '%m %wx%h' "$png")
    [ "$shape" = "PNG ${size}x${size}" ] || fail "$png is '$shape', expected 'PNG ${size}x${size}'"
    local differing
    differing=$(compare -channel RGBA -metric AE "$xpm" "$png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "$png differs from shuttle-$size.xpm in $differing pixels"
  done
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

check_starts() {
  work=$(mktemp -d)
  cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
  }
  trap cleanup EXIT

  # Xvfb picks a free display and writes its number once it accepts clients.
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=""
  read -r number <"$work/displayfd" || true
  [ -n "$number" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; return; }
  export DISPLAY=:$number

  # A home and runtime folder of its own, and no other place named for
  # settings, caches or data, to see that the game leaves nothing behind.
  mkdir -m 700 "$work/home" "$work/runtime"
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
    HOME=$work/home XDG_RUNTIME_DIR=$work/runtime PATH="$stage/bin:$PATH" \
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
  [ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game exited with status $status after its window was closed"; }

  local left
  left=$(cd "$work" && find home runtime -mindepth 1 | head -n 5)
  [ -z "$left" ] || fail "the game left files behind: $left"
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
  # handed over: a buffer attached to a surface and committed.
  local shown=""
  for _ in $(seq 200); do
    if grep -q 'xdg_toplevel@[0-9]*\.set_title("CROMIVO")' "$work/game.log" &&
      grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/game.log"; then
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
  other=$(grep -v '^\[ *[0-9.]*\] ' "$work/game.log" | head -n 5 || true)
  [ -z "$other" ] || fail "the game printed on Wayland: $other"
}

check_package() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT

  cpack -G DEB --config "$CROMIVO_BUILD_DIR/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB fails"; return; }

  local deb arch
  arch=$(dpkg --print-architecture)
  deb=$work/cromivo_${CROMIVO_VERSION}_$arch.deb
  [ -f "$deb" ] || { ls "$work"; fail "no cromivo_${CROMIVO_VERSION}_$arch.deb"; return; }

  # The dependencies come from the libraries the binary links, plus the
  # fonts that stand in for the window's own.
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation2; do
    printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$needed" ||
      fail "Depends lacks $needed"
  done

  # Package managers show the description as it stands.
  local long_lines
  long_lines=$(dpkg-deb -f "$deb" Description | awk 'length > 80')
  [ -z "$long_lines" ] || fail "description lines over 80 columns: $long_lines"

  # The package holds the same files as the install, under /usr.
  mkdir "$work/root"
  dpkg-deb -x "$deb" "$work/root"
  local listed
  listed=$(tree_files "$work/root")
  [ "$listed" = "$(expected_files | sed 's|^|usr/|')" ] || fail "package contents differ: $listed"
}

case $case_name in
  wayland) check_wayland ;;
  entry) check_entry ;;
  metainfo) check_metainfo ;;
  files) check_files ;;
  man_page) check_man_page ;;
  pass_phrase) check_pass_phrase ;;
  starts) check_starts ;;
  package) check_package ;;
  *) echo "unknown case '$case_name'"; exit 2 ;;
esac
finish
