#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Compares the window of this tree with that of another commit, pixel for
# pixel: the start screen, a board of 12 rows and a message box, at the
# densities 1, 2 and 1.1, each read back from an X server of its own.
# Usage: bench/compare_builds.sh COMMIT (builds both, release, in build/)
set -euo pipefail
commit=${1:?usage: $0 COMMIT}
here=$(cd "$(dirname "$0")/.." && pwd)
old=$here/build/compare-$commit
rm -rf "$old" && mkdir -p "$old/src"
git -C "$here" archive "$commit" | tar -x -C "$old/src"
# A commit from before the screenshot tool gets this tree's; one that has
# its own keeps it, as it is written against that commit's code.
if [ ! -f "$old/src/bench/snapshots.cpp" ]; then
  cp "$here/bench/snapshots.cpp" "$old/src/bench/"
  sed -n '/^# Screenshots for comparing/,$p' "$here/bench/CMakeLists.txt" >>"$old/src/bench/CMakeLists.txt"
fi
for tree in "$here" "$old/src"; do
  cmake -S "$tree" -B "$tree/build/release" --preset release -DCROMIVO_BENCH=ON >/dev/null
  cmake --build "$tree/build/release" -j "$(nproc)" --target snapshots >/dev/null
done

work=$(mktemp -d)
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1800x1300x24 -nolisten tcp -noreset 3>"$work/displayfd" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r number <"$work/displayfd"
export DISPLAY=:$number XDG_RUNTIME_DIR=$work
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP

differ=0
for density in 1 2 1.1; do
  for tree in here old; do
    dir=$here; [ $tree = old ] && dir=$old/src
    mkdir -p "$work/$tree-$density"
    QT_SCALE_FACTOR=$density "$dir/build/release/bench/snapshots" "$work/$tree-$density"
  done
  for shot in start board12 box; do
    pixels=$(compare -metric AE "$work/here-$density/$shot.png" "$work/old-$density/$shot.png" null: 2>&1 || true)
    echo "density $density, $shot: $pixels pixels differ"
    [ "$pixels" = 0 ] || differ=1
  done
done
exit $differ
