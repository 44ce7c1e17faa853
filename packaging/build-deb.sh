#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian source and binary packages with dpkg-buildpackage, from a
# copy of the source tree in OUT, so that what it writes beside the tree (the
# .deb files, .dsc, .changes, .buildinfo) lands in OUT too.
#   build-deb.sh OUT
# The copy holds the files git knows (tracked or new, not ignored), or, out
# of a git checkout, every file but the build folder. The date of the build
# is the newest changelog entry's (dpkg-buildpackage sets SOURCE_DATE_EPOCH
# from it). JOBS sets how many compilers run at once.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
src=$out/cromivo-$version

rm -rf "$src" "$out"/cromivo_"$version"[._]* "$out"/cromivo-dbgsym_"$version"_*
mkdir "$src"
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$src"
else
  tar -C "$top" --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$src"
fi

(cd "$src" && dpkg-buildpackage -us -uc -J"${JOBS:-$(nproc)}")
rm -rf "$src"

deb=$out/cromivo_${version}_$arch.deb
[ -f "$deb" ] || { echo "build-deb.sh: dpkg-buildpackage wrote no $deb" >&2; exit 1; }
echo "The package: $deb"
