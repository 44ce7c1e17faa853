#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The copy of the tree that packaging/build-deb.sh hands to dpkg-buildpackage:
# in a git checkout, the files git knows, committed or not (a tracked file
# deleted but not committed left out, a new one not ignored taken in); out of
# one, every file but the build folder. dpkg-buildpackage itself is stood in
# for by a script that lists the copy it is run in and writes the .deb file
# that build-deb.sh looks for; the package's own build is the package test's.
#   package_copy.sh SOURCE_DIR
# Exits with 77 (skipped) where git is missing.
set -euo pipefail

source_dir=$1
command -v git >/dev/null || { echo "git is missing: skipped"; exit 77; }

work=$(mktemp -d)
# git looks for no checkout above the test's own folder.
export GIT_CEILING_DIRECTORIES=$work
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The stand-in for dpkg-buildpackage.
mkdir "$work/bin"
cat >"$work/bin/dpkg-buildpackage" <<'STANDIN'
#!/bin/sh
set -e
find . -type f | sed 's|^\./||' | LC_ALL=C sort >"$COPY_LIST"
: >"../cromivo_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb"
STANDIN
chmod +x "$work/bin/dpkg-buildpackage"

# A small tree with the parts build-deb.sh reads: the changelog and itself.
make_tree() {
  mkdir -p "$1/debian" "$1/packaging" "$1/src" "$1/build/debug"
  cp "$source_dir/debian/changelog" "$1/debian/changelog"
  cp "$source_dir/packaging/build-deb.sh" "$1/packaging/build-deb.sh"
  printf 'build/\n*.log\n' >"$1/.gitignore"
  for f in src/kept.cpp src/changed.cpp src/deleted.cpp src/removed.cpp; do echo "// $f" >"$1/$f"; done
  echo built >"$1/build/debug/cromivo"
}

# Runs build-deb.sh of a tree and compares the copy with the files expected.
#   copied TREE EXPECTED...
copied() {
  local tree=$1 out=$work/out-$(basename "$1")
  shift
  local status=0
  PATH="$work/bin:$PATH" COPY_LIST=$work/list bash "$tree/packaging/build-deb.sh" "$out" >"$work/build.log" 2>&1 ||
    status=$?
  if [ "$status" -ne 0 ]; then
    cat "$work/build.log"
    fail "$(basename "$tree"): build-deb.sh failed with status $status"
    return
  fi
  local expected
  expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
  [ "$(cat "$work/list")" = "$expected" ] ||
    fail "$(basename "$tree"): the copy holds
$(cat "$work/list")
expected
$expected"
  [ ! -e "$out/cromivo-$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)" ] ||
    fail "$(basename "$tree"): the copy is left behind in $out"
}

# A git checkout: a tracked file deleted and another removed from git, both
# not committed; one changed; a new file; what .gitignore leaves out.
checkout=$work/checkout
make_tree "$checkout"
git -C "$checkout" init -q
git -C "$checkout" add -A
git -C "$checkout" -c user.name=t -c user.email=t@example.org commit -q -m tree
rm "$checkout/src/deleted.cpp"
git -C "$checkout" rm -q src/removed.cpp
echo '// more' >>"$checkout/src/changed.cpp"
echo '// new' >"$checkout/src/new.cpp"
echo noise >"$checkout/src/run.log"
copied "$checkout" .gitignore debian/changelog packaging/build-deb.sh src/changed.cpp src/kept.cpp src/new.cpp

# Out of a git checkout: every file but the build folder.
plain=$work/plain
make_tree "$plain"
copied "$plain" .gitignore debian/changelog packaging/build-deb.sh src/changed.cpp src/deleted.cpp src/kept.cpp \
  src/removed.cpp

[ "$failures" -eq 0 ] || exit 1
echo "build-deb.sh copies the files git knows, and out of git every file but the build folder"
