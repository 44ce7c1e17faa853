#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs desktop_status.py on an X server and a session bus of its own, with
# the desktop's settings kept in memory, so that no setting of the user's
# says whether accessibility is on.
#   desktop_status.sh GAME PLAIN
set -euo pipefail
if [ -z "${CROMIVO_INSIDE_BUS:-}" ]; then
  export CROMIVO_INSIDE_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
game=$1
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/displayfd"
# No auto-repeat: a key held a little long on a loaded machine is still one key.
Xvfb -displayfd 3 -noreset -nolisten tcp -r -screen 0 1024x768x24 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r number <"$work/displayfd"
export DISPLAY=:$number
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON AT_SPI_BUS_ADDRESS
/usr/bin/python3 "$here/desktop_status.py" "$game" "$2" "$work"
