#!/usr/bin/env bash
# Runs a client beside the game as a screen reader user's desktop has them:
# an X server, a session bus, the accessibility bus, and the game with its
# accessibility bridge on.
#   run_with_bus.sh GAME CLIENT [ARGS...]
# The client is started with the game's pid in GAME_PID; its exit status is
# the test's.
set -euo pipefail
if [ -z "${CROMIVO_INSIDE_BUS:-}" ]; then
  export CROMIVO_INSIDE_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
game=$1
shift

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r number <"$work/displayfd"
export DISPLAY=:$number

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" >"$work/game.log" 2>&1 &
game_pid=$!
pids+=($game_pid)

# There is no window manager: give the game's window the input focus, as
# one would when the window opens.
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^CROMIVO$' | head -n 1)
[ -n "$window" ] || { echo "FAILED: no window CROMIVO"; cat "$work/game.log"; exit 1; }
xdotool windowfocus --sync "$window"

status=0
GAME_PID=$game_pid "$@" || status=$?
if [ $status -eq 0 ]; then
  # The client saw the game end; it must have ended well.
  game_status=0
  wait "$game_pid" || game_status=$?
  if [ $game_status -ne 0 ]; then
    echo "FAILED: the game ended with status $game_status"
    status=1
  fi
fi
if [ $status -ne 0 ] && [ -s "$work/game.log" ]; then
  echo "the game's output:"
  cat "$work/game.log"
fi
exit $status
