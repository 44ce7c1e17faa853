#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian source and binary packages with dpkg-buildpackage, from a
# copy of the source tree in OUT, so that what it writes beside the tree (the
# .deb files, .dsc, .changes, .buildinfo) lands in OUT too.
#   build-deb.sh OUT [--bin-nmu N]
# With --bin-nmu, the binary packages alone are built as Debian's build
# daemons rebuild a package against new libraries: with a binary-only
# changelog entry on top, version +bN.
# The copy holds the files git knows (tracked or new, not ignored), or, out
# of a git checkout, every file but the build folder. The date of the build
# is the newest changelog entry's (dpkg-buildpackage sets SOURCE_DATE_EPOCH
# from it). JOBS sets how many compilers run at once.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
bin_nmu=
if [ "${2:-}" = --bin-nmu ]; then
  bin_nmu=${3:?--bin-nmu takes a number}
fi
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
source_version=$version
[ -z "$bin_nmu" ] || version=$version+b$bin_nmu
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

build=(-us -uc)
if [ -n "$bin_nmu" ]; then
  build=(-b -us -uc)
  # The entry as the build daemons write it, dated as the source's newest.
  {
    printf 'cromivo (%s) unstable; urgency=low, binary-only=yes\n\n' "$version"
    printf '  * Binary-only non-maintainer upload for %s; no source changes.\n\n' "$arch"
    printf ' -- Debian build daemon <buildd@debian.org>  %s\n\n' \
      "$(dpkg-parsechangelog -l "$src/debian/changelog" -S Date)"
    cat "$src/debian/changelog"
  } >"$src/debian/changelog.new"
  mv "$src/debian/changelog.new" "$src/debian/changelog"
  [ "$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)" = "$version" ] || exit 1
  echo "Rebuilding $source_version as $version"
fi
(cd "$src" && dpkg-buildpackage "${build[@]}" -J"${JOBS:-$(nproc)}")
rm -rf "$src"

deb=$out/cromivo_${version}_$arch.deb
[ -f "$deb" ] || { echo "build-deb.sh: dpkg-buildpackage wrote no $deb" >&2; exit 1; }
echo "The package: $deb"
