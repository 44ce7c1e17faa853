#!/usr/bin/env bash
# Runs every benchmark against its reference and prints one table.
# Usage: bench/run.sh BUILD_DIR (an optimised build: make bench)
set -euo pipefail
build=$(realpath "${1:-build/release}")
game="$build/app/cromivo"
bare="$build/bench/bare_window"
content="$build/bench/content_window"

# An X server of our own, kept alive between clients so that every start
# meets the same server.
display=90
while [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=:$display
# The programs show on this server, whatever platform the caller's
# environment names; the event benchmark picks its own.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP GTK_THEME
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

echo "CROMIVO benchmarks, $(nproc) cores, $(date -u +%Y-%m-%d)"
echo
echo "## Start: launch until the window is mapped and its first paint is on the screen"
echo "(content: the background picture and the captions in their fonts, nothing else)"
"$build/bench/start_bench" 15 "bare=$bare" "content=$content" "cromivo=$game" 2>/dev/null
echo

echo "## Start under GNOME: a dark GNOME desktop with Qt's GTK theme installed, against the plain start"
"$build/bench/start_bench" 15 "plain=$game" \
  "gnome=env XDG_CURRENT_DESKTOP=GNOME GTK_THEME=Adwaita:dark $game" 2>/dev/null
echo

rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# Drags colour tile $1 onto slot $2 with real pointer motion.
drop() {
  local tx=$((36 + 80 * ($1 - 1))) sx=$((16 + 70 * ($2 - 1)))
  xdotool mousemove $tx 156 mousedown 1
  for i in 1 2 3 4; do xdotool mousemove $((tx + (sx - tx) * i / 4)) $((156 - 100 * i / 4)); sleep 0.01; done
  xdotool mouseup 1
}

echo "## Memory: resident after a whole 26-row game"
# Resident memory of a reference window once it is up and painted.
reference_rss() {
  "$1" >/dev/null 2>&1 &
  local pid=$!
  xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null
  sleep 0.5
  rss_kib $pid
  kill $pid
  wait $pid 2>/dev/null || true
}
bare_rss=$(reference_rss "$bare" bare)
content_rss=$(reference_rss "$content" content)

for attempt in 1 2 3; do
  "$game" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --name '^CROMIVO$' >/dev/null
  sleep 0.3
  start_rss=$(rss_kib $pid)
  for row in $(seq 25); do
    colour=$((row % 4 + 1))
    for slot in 1 2 3 4 5; do drop $(((colour + slot) % 4 + 1)) $slot; done
    xdotool mousemove 170 345 click 1
    sleep 0.05
    # A guess that happens to be the code ends the game early: start again.
    # (Names match regardless of case: the window and a verdict box both.)
    if [ "$(xdotool search --onlyvisible --name '^cromivo$' | wc -l)" -gt 1 ]; then break; fi
  done
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^FINE GIOCO$' >/dev/null 2>&1 && break
    sleep 0.1
  done
  if xdotool search --onlyvisible --name '^FINE GIOCO$' >/dev/null 2>&1; then
    game_rss=$(rss_kib $pid)
    kill $pid; wait $pid 2>/dev/null || true
    break
  fi
  kill $pid; wait $pid 2>/dev/null || true
done
awk -v b="$bare_rss" -v c="$content_rss" -v s="$start_rss" -v g="$game_rss" 'BEGIN {
  printf "memory bare window            %6.1f MiB\n", b / 1024
  printf "memory content window         %6.1f MiB   (bare %+.1f MiB)\n", c / 1024, (c - b) / 1024
  printf "memory cromivo at start       %6.1f MiB   (bare %+.1f MiB, content %+.1f MiB)\n", s / 1024, (s - b) / 1024, (s - c) / 1024
  printf "memory cromivo after 26 rows  %6.1f MiB   (bare %+.1f MiB, content %+.1f MiB)\n", g / 1024, (g - b) / 1024, (g - c) / 1024
}'
echo

echo "## Events and board operations (offscreen, median of 301)"
"$build/bench/event_bench" 2>/dev/null
