#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Does nothing when every one of them is already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config libfontconfig-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6test6
  fonts-liberation2 fontconfig
  xvfb xauth xdotool x11-utils imagemagick
  libx11-dev libxtst-dev libxfixes-dev libxdamage-dev
  desktop-file-utils appstream dpkg-dev file groff-base man-db
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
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
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
