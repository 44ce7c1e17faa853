#!/bin/bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders every picture of artwork/ enlarged 8x (nearest neighbour) over a
# piece of the window background into one contact sheet, for reviewing the
# drawings. Usage: artwork/tools/contact_sheet.sh [out.png] (default
# /tmp/contact.png). Needs ImageMagick.
set -euo pipefail
dir=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/contact.png}
im=/usr/bin/convert
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
paper() {  # paper W H FILE: a W x H piece of the background
  $im "$dir/background.jpg" -crop "$1x$2+40+40" +repage "$3"
}
row() {  # row NAME FILES...: one row of icons, each enlarged 8x on paper
  local name=$1; shift
  local parts=() i=0
  for f in "$@"; do
    paper 272 272 "$tmp/p.png"
    $im "$tmp/p.png" \( "$dir/$f" -scale 800% \) -gravity center -composite \
        -bordercolor white -border 4 "$tmp/$name-$i.png"
    parts+=("$tmp/$name-$i.png"); i=$((i + 1))
  done
  $im "${parts[@]}" +append "$tmp/row-$name.png"
}
row slots slot0.xpm slot1.xpm slot2.xpm slot3.xpm slot4.xpm
row tiles tile1.xpm tile2.xpm tile3.xpm tile4.xpm
row p32 pencil1-32.xpm pencil2-32.xpm pencil3-32.xpm pencil4-32.xpm
row small pencil1-16.xpm pencil2-16.xpm pencil3-16.xpm pencil4-16.xpm shuttle-16.xpm
row big shuttle-32.xpm
$im "$dir/background.jpg" -resize 50% -bordercolor white -border 4 "$tmp/row-bg.png"
$im "$tmp"/row-{slots,tiles,p32,small,big,bg}.png -background white -gravity west -append "$out"
echo "$out"
