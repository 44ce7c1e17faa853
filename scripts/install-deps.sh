#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that one use of the tree needs, and does
# nothing when every one of them is already there.
#   install-deps.sh run     building and playing (make run)
#   install-deps.sh test    that, and running every test (make test)
#   install-deps.sh package building the Debian package (make package)
#   install-deps.sh package-check
#                           that, and checking the package: lintian, a
#                           comparison of two builds, the autopkgtest in a
#                           fresh root, an install there (make package-check)
#   install-deps.sh bench   the tests' packages, and the benchmarks' tools
#                           and peers (make bench)
#   install-deps.sh test-debian
#                           making fresh roots of Debian's releases
#                           (make test-debian)
set -euo pipefail

run=(
  cmake g++ make pkgconf libfontconfig-dev libxcb1-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  # the toolkit's private headers: the start hands the accessibility bridge
  # its bus, and a test switches the bridge on
  qt6-base-private-dev
  # the Liberation 2 fonts: fonts-liberation from Debian 13 on, where
  # fonts-liberation2 is only a name for it; Debian 12's fonts-liberation
  # holds the older Liberation 1
  "fonts-liberation (>= 1:2.1.5-2~) | fonts-liberation2" fontconfig
)
test=(
  "${run[@]}"
  libqt6test6
  # the end-to-end tests: an X server, input, screenshots, a GNOME theme
  xvfb xauth xdotool x11-utils imagemagick qt6-gtk-platformtheme dbus-daemon
  libx11-dev libxtst-dev libxfixes-dev libxdamage-dev
  # a screen reader's view: the accessibility bus and an AT-SPI client;
  # Orca with a speech server and a voice
  at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng
  # the desktop tests: the installed tree, a Wayland compositor, the package
  desktop-file-utils appstream appstream-compose dpkg-dev file groff-base man-db qt6-wayland weston
  build-essential debhelper lintian
  # the start tests: fonts for Arabic and Chinese beside the window's own, and
  # the session bus that libdbus would start for a display
  fonts-dejavu-core fonts-wqy-microhei dbus-x11
  # the fonts that most desktops have beside them, Ghostscript's among them
  fonts-urw-base35
  # every file's copyright and licence, and the copy of the tree it lints
  reuse
)
# The build dependencies in debian/control are in the run list.
package=(
  "${run[@]}"
  build-essential debhelper dpkg-dev
)
package_check=(
  "${package[@]}"
  git lintian diffoscope-minimal file groff-base
  # a fresh root for the autopkgtest and the install, and the game's window
  debootstrap autopkgtest uidmap xvfb xauth xdotool
)
test_debian=(
  git debootstrap
)
bench=(
  "${test[@]}"
  # Debian's other code-breaking games, timed beside this one
  colorcode gnome-mastermind
)

case ${1:-} in
  run) packages=("${run[@]}") ;;
  test) packages=("${test[@]}") ;;
  package) packages=("${package[@]}") ;;
  package-check) packages=("${package_check[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  test-debian) packages=("${test_debian[@]}") ;;
  *) echo "usage: $0 run|test|package|package-check|bench|test-debian" >&2; exit 2 ;;
esac

# A package, or alternatives as debian/control writes them, "a (>= v) | b":
# there when one of them is installed, at that version.
installed_version() {
  local status
  status=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$1" 2>/dev/null || true)
  [ "${status%% *}" = installed ] && echo "${status#* }"
}
satisfied_by() { # NAME [OP VERSION] VERSION_FOUND
  [ -n "$4" ] && { [ -z "$2" ] || dpkg --compare-versions "$4" "$2" "$3"; }
}
alternatives_of() { # a dependency's alternatives (a | b), one "name op version" a line
  printf '%s\n' "$1" | tr '|' '\n' | sed -E 's/^ *([^ (]+) *(\(([<>=]+) *([^)]+)\))? *$/\1 \3 \4/'
}
is_there() {
  local name op version
  while read -r name op version; do
    satisfied_by "$name" "$op" "$version" "$(installed_version "$name")" && return 0
  done < <(alternatives_of "$1")
  return 1
}
# The first alternative that the archive can give at its version.
to_install() {
  local name op version candidate
  while read -r name op version; do
    candidate=$(apt-cache policy "$name" 2>/dev/null | sed -n 's/^ *Candidate: //p')
    [ "$candidate" != "(none)" ] && satisfied_by "$name" "$op" "$version" "$candidate" && { echo "$name"; return; }
  done < <(alternatives_of "$1")
  alternatives_of "$1" | tail -n 1 | cut -d' ' -f1
}

missing=()
for p in "${packages[@]}"; do
  is_there "$p" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "Installing packages needs root: run this as root, or install sudo." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
names=()
for p in "${missing[@]}"; do
  names+=("$(to_install "$p")")
done
"${sudo[@]}" apt-get install -y --no-install-recommends "${names[@]}"
