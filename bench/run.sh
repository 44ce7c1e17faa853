#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every benchmark against its reference and prints one table, with the
# targets the figures are held to.
# Usage: bench/run.sh BUILD_DIR (an optimised build: make bench)
set -euo pipefail
build=$(realpath "${1:-build/release}")
game="$build/app/cromivo"
bare="$build/bench/bare_window"
content="$build/bench/content_window"
# Debian's other code-breaking games, a Qt 5 one and a GTK 3 one, when they
# are installed (make bench installs them).
peers=()
for peer in /usr/games/colorcode /usr/games/gnome-mastermind; do
  [ -x "$peer" ] && peers+=("$peer")
done

# An X server of our own, kept alive between clients so that every start
# meets the same server.
display=90
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# A session bus of its own and the accessibility bus on it, running, as a
# desktop session has them: without a bus every program's accessibility
# bridge tries to start one for the display.
work=$(mktemp -d)
mkdir -m 700 "$work/runtime" "$work/runtime-without-bus"
dbus-daemon --session --fork --address="unix:path=$work/bus" --print-pid=5 5>"$work/bus.pid"
export DISPLAY=:$display DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus" XDG_RUNTIME_DIR=$work/runtime
# The accessibility bus is on the session bus only, as when the bus starts
# it on demand; no screen reader is listening. Its settings are its own and
# start as a desktop's do, with accessibility off, whatever the user's say.
env -u DISPLAY GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
a11y=$!
trap 'kill $a11y 2>/dev/null; kill $xvfb $(cat "$work/bus.pid") 2>/dev/null || true; rm -rf "$work"' EXIT
# The programs show on this server, whatever platform, theme or desktop the
# caller's environment names; the event benchmark picks its own platform.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP GTK_THEME
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.05
done
# The desktop's accessibility status on its bus: on for a screen reader,
# on as a whole. set_accessibility true|false
set_accessibility() {
  for name in ScreenReaderEnabled IsEnabled; do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
      string:org.a11y.Status string:$name variant:boolean:$1 >/dev/null
  done
}
set_accessibility false

echo "CROMIVO benchmarks, $(nproc) cores, $(date -u +%Y-%m-%d)"
echo
echo "## Start: launch until the window is mapped and its first paint is on the screen"
echo "(the desktop's accessibility off, as without a screen reader;"
echo " content: the background picture and the captions in their fonts, nothing else;"
echo " the other games are timed to the map only, as one of them never stops painting)"
peer_args=()
for peer in "${peers[@]}"; do peer_args+=("$(basename "$peer")=$peer"); done
start=$("$build/bench/start_bench" 31 "bare=$bare" "content=$content" "cromivo=$game" \
  ${peer_args[@]:+--mapped "${peer_args[@]}"} 2>/dev/null)
echo "$start"
# field 4 of a "mapped" line is the time to the map, field 8 to the paint
startTime() { echo "$start" | awk -v n="$1" -v f="$2" '$1 == "start" && $2 == n && $3 == "mapped" {print $f; exit}'; }
awk -v c="$(startTime cromivo 4)" -v b="$(startTime bare 4)" -v cp="$(startTime cromivo 8)" -v bp="$(startTime bare 8)" 'BEGIN {
  printf "cromivo against the bare window: mapped x%.2f (target: at most 1.20), painted x%.2f\n", c / b, cp / bp }'
if [ ${#peers[@]} -gt 0 ]; then
  fastest="" fastestName=""
  for peer in "${peers[@]}"; do
    m=$(startTime "$(basename "$peer")" 4)
    if [ -z "$fastest" ] || awk -v a="$m" -v b="$fastest" 'BEGIN {exit !(a < b)}'; then
      fastest=$m fastestName=$(basename "$peer")
    fi
  done
  awk -v c="$(startTime cromivo 4)" -v cp="$(startTime cromivo 8)" -v p="$fastest" -v n="$fastestName" 'BEGIN {
    printf "cromivo maps %.2f times as fast as the faster other game, %s (target: at least 2.90); cromivo painted at %.1f ms, the other games timed to the map only\n", p / c, n, cp }'
fi
echo

# The second start of a pair against the first, mapped and painted, from
# start_bench's lines: pair_ratios LINES NAME SAID TARGET
pair_ratios() {
  echo "$1" | awk -v n="$2" -v said="$3" -v target="$4" '$2 == n && $3 == "mapped" {
    gsub(/[x()]/, "", $6); gsub(/[x()]/, "", $10)
    printf "%s: mapped x%s, painted x%s %s\n", said, $6, $10, target }'
}

echo "## Start with the desktop's accessibility on, as for a screen reader"
echo "(every program then also registers with the accessibility bus, after its map)"
set_accessibility true
on=$("$build/bench/start_bench" 31 "bare=$bare" "cromivo=$game" 2>/dev/null)
set_accessibility false
echo "$on"
pair_ratios "$on" cromivo "cromivo against the bare window, accessibility on" "(target: at most 1.20)"
echo

echo "## Start without a session bus, against the start with one"
# Both go through env. Without a bus the game starts none for the display.
nobus=$("$build/bench/start_bench" 31 "bus=env $game" \
  "nobus=env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR=$work/runtime-without-bus $game" 2>/dev/null)
echo "$nobus"
pair_ratios "$nobus" nobus "without a bus" "of the start with one (target: at most 1.00)"
echo

echo "## Start under GNOME: a dark GNOME desktop with Qt's GTK theme installed, against the plain start"
# Both go through env, so that its own start weighs on both alike.
gnome=$("$build/bench/start_bench" 31 "plain=env $game" \
  "gnome=env XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark $game" 2>/dev/null)
echo "$gnome"
pair_ratios "$gnome" gnome "under GNOME" "of the plain start (target: at most 1.1)"
echo

rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# Drags colour tile $1 onto slot $2 with real pointer motion.
drop() {
  local tx=$((36 + 80 * ($1 - 1))) sx=$((16 + 70 * ($2 - 1)))
  xdotool mousemove $tx 156 mousedown 1
  for i in 1 2 3 4; do xdotool mousemove $((tx + (sx - tx) * i / 4)) $((156 - 100 * i / 4)); sleep 0.01; done
  xdotool mouseup 1
}

echo "## Memory: resident, once up and painted, and after a whole 26-row game"
# Resident memory of a program once its window is up and painted.
up_rss() {
  "$1" >/dev/null 2>&1 &
  local pid=$!
  xdotool search --sync --onlyvisible --pid $pid >/dev/null
  sleep 0.5
  rss_kib $pid
  kill $pid
  wait $pid 2>/dev/null || true
}
bare_rss=$(up_rss "$bare")
content_rss=$(up_rss "$content")

for attempt in 1 2 3; do
  "$game" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --name '^CROMIVO$' >/dev/null
  sleep 0.3
  start_rss=$(rss_kib $pid)
  won=0
  for row in $(seq 25); do
    colour=$((row % 4 + 1))
    for slot in 1 2 3 4 5; do drop $(((colour + slot) % 4 + 1)) $slot; done
    if [ "$row" -eq 25 ]; then sleep 0.3; board_rss=$(rss_kib $pid); fi
    xdotool mousemove 170 345 click 1
    sleep 0.05
    # A guess that happens to be the code ends the game early: start again.
    # (Names match regardless of case: the window and a verdict box both.)
    if [ "$(xdotool search --onlyvisible --name '^cromivo$' | wc -l)" -gt 1 ]; then won=1; break; fi
  done
  if [ $won -eq 0 ]; then
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name '^FINE GIOCO$' >/dev/null 2>&1 && break
      sleep 0.1
    done
  fi
  if xdotool search --onlyvisible --name '^FINE GIOCO$' >/dev/null 2>&1; then
    sleep 0.3
    game_rss=$(rss_kib $pid)
    kill $pid; wait $pid 2>/dev/null || true
    break
  fi
  kill $pid; wait $pid 2>/dev/null || true
done
awk -v b="$bare_rss" -v c="$content_rss" -v s="$start_rss" -v r="$board_rss" -v g="$game_rss" 'BEGIN {
  printf "memory bare window               %6.1f MiB\n", b / 1024
  printf "memory content window            %6.1f MiB   (bare %+.1f MiB)\n", c / 1024, (c - b) / 1024
  printf "memory cromivo at start          %6.1f MiB   (content %+.1f MiB; bare %+.1f MiB, target: at most +8.0)\n", s / 1024, (s - c) / 1024, (s - b) / 1024
  printf "memory cromivo with 25 rows      %6.1f MiB   (content %+.1f MiB)\n", r / 1024, (r - c) / 1024
  printf "memory cromivo after 26 rows     %6.1f MiB   (content %+.1f MiB; target: at most +4.0)\n", g / 1024, (g - c) / 1024
  printf "  of which the last message box  %6.1f MiB\n", (g - r) / 1024
}'
for peer in "${peers[@]}"; do
  awk -v n="$(basename "$peer")" -v m="$(up_rss "$peer")" -v s="$start_rss" 'BEGIN {
    printf "memory %-25s %6.1f MiB   (cromivo at start %+.1f MiB)\n", n, m / 1024, (s - m) / 1024 }'
done
echo

echo "## Events and board operations (offscreen, median of 301; target: row 25 at most 1.1 x row 11)"
"$build/bench/event_bench" 2>/dev/null
