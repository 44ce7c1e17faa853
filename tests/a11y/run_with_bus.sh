#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a client beside the game as a screen reader user's desktop has them:
# an X server, a session bus, the accessibility bus, and the game with its
# accessibility bridge on.
#   run_with_bus.sh [--orca] GAME CLIENT [ARGS...]
# With --orca, the screen reader Orca runs too, started before the game,
# with its speech going to a speech server whose sound goes nowhere (these
# machines have no sound device); each utterance arrives as a line in the
# file ORCA_SPEECH names (orca_speech.py says how a line break inside one is
# written). The client is started with the game's pid in GAME_PID and its
# window in GAME_WINDOW; its exit status is the test's.
#
# Orca will not start while another Orca of the same user runs (it asks
# pgrep), and the user's own screen reader, or another run's, must go on
# speaking. So this Orca runs in a PID namespace of its own, with a /proc of
# its own, where it sees no other process; where the user may not make one
# (not root), in a user namespace too that maps the user onto itself, so
# that the session bus, the accessibility bus and the X server take it for
# the same user.
# The namespace's first process is orca_speech.py, which ends Orca and then
# the speech server that Orca starts and leaves to it; should anything be
# left, it ends with the namespace. Where no namespace can be made, Orca
# runs beside the others if no other Orca of the user is there, under the
# same orca_speech.py; if one is, the test is skipped (exit status 77).
set -euo pipefail
if [ -z "${CROMIVO_INSIDE_BUS:-}" ]; then
  export CROMIVO_INSIDE_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
orca=false
if [ "${1:-}" = --orca ]; then
  orca=true
  shift
fi
game=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

isolation=()
if $orca; then
  # In a chroot, / is no mount point, whose propagation unshare could not
  # change: it is left as it is, and unshare makes /proc private itself
  # before it mounts the namespace's own there.
  for way in "--pid" "--user --map-current-user --pid"; do
    read -ra options <<<"$way --fork --mount-proc --propagation unchanged --kill-child"
    if unshare "${options[@]}" true 2>/dev/null; then
      isolation=(unshare "${options[@]}")
      break
    fi
  done
  if [ ${#isolation[@]} -eq 0 ] && pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIPPED: no PID namespace can be made here for a test's own Orca, and another Orca of this user is running, which the test must not stop"
    exit 77
  fi
fi

work=$(mktemp -d)
pids=()
speaker=
running() {
  case $(ps -o stat= -p "$1" 2>/dev/null) in '' | Z*) return 1 ;; esac
}
cleanup() {
  if [ -n "$speaker" ]; then
    if [ ${#isolation[@]} -gt 0 ]; then
      # unshare waits for the namespace's first process, the reader of
      # Orca's speech, which ends Orca when told; once it has ended, so has
      # everything else in the namespace. Should it not end, unshare is
      # killed, and the kernel kills it (--kill-child).
      first=$(ps -o pid= --ppid "$speaker" || true)
      [ -z "$first" ] || kill $first 2>/dev/null || true
    else
      kill "$speaker" 2>/dev/null || true
    fi
    for _ in $(seq 100); do running "$speaker" || break; sleep 0.1; done
    kill -KILL "$speaker" 2>/dev/null || true
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  # CROMIVO_A11Y_KEEP names a folder to keep the logs in: Orca's debug log,
  # what it said, the game's output.
  if [ -n "${CROMIVO_A11Y_KEEP:-}" ]; then
    mkdir -p "$CROMIVO_A11Y_KEEP"
    cp "$work"/*.log "$CROMIVO_A11Y_KEEP"/ 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/displayfd"
# No auto-repeat: xdotool presses and releases a key in two steps, and on a
# loaded machine the release may come late enough for the server to repeat
# the key, a second Tab that moves the focus on before Orca has spoken.
Xvfb -displayfd 3 -noreset -nolisten tcp -r -screen 0 1024x768x24 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r number <"$work/displayfd"
export DISPLAY=:$number

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)

if $orca; then
  # A home of its own, so that no setting of the user's changes what Orca
  # says, in English; and sound that goes to libao's null output.
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  export XDG_CACHE_HOME=$work/home/.cache
  mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
  echo "default_driver=null" >"$HOME/.libao"
  printf '%s\n' 'AudioOutputMethod "libao"' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' \
    'DefaultModule espeak-ng' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
  export ORCA_SPEECH=$work/speech.log
  # What Orca says differs between its versions: the clients know which one.
  ORCA_VERSION=$(orca --version 2>/dev/null | grep -oE '[0-9]+' | head -n 1 || true)
  export ORCA_VERSION
  : >"$ORCA_SPEECH"
  LC_ALL=C.UTF-8 LANGUAGE=en "${isolation[@]}" python3 "$here/orca_speech.py" "$ORCA_SPEECH" "$work/orca.log" \
    orca --enable speech >"$work/orca.out" 2>&1 &
  speaker=$!
  # Orca greets once it listens.
  for _ in $(seq 300); do [ -s "$ORCA_SPEECH" ] && break; sleep 0.1; done
  [ -s "$ORCA_SPEECH" ] || { echo "FAILED: Orca said nothing"; cat "$work/orca.out"; exit 1; }
fi

unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" >"$work/game.log" 2>&1 &
game_pid=$!
pids+=($game_pid)

# There is no window manager: give the game's window the input focus, as
# one would when the window opens.
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game_pid" --name '^CROMIVO$' | head -n 1)
[ -n "$window" ] || { echo "FAILED: no window CROMIVO"; cat "$work/game.log"; exit 1; }
xdotool windowfocus --sync "$window"

# The client runs in the background, so that a signal that stops the test
# stops it too, on the way out.
status=0
GAME_PID=$game_pid GAME_WINDOW=$window "$@" &
client=$!
pids+=("$client")
wait "$client" || status=$?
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
if [ $status -ne 0 ] && $orca; then
  echo "Orca's last words:"
  tail -n 40 "$ORCA_SPEECH"
fi
exit $status
