#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The package check, on the committed tree:
#  1. two builds from two clones, in two folders, one after the other, the
#     second with another time zone, locale, umask and number of jobs: the
#     .deb files must be byte-identical (diffoscope shows where they differ);
#  2. lintian on the source and binary packages: no error, no warning;
#  3. the game's package: its files and what it says about itself;
#  4. the autopkgtest (debian/tests) with autopkgtest's unshare server, in a
#     fresh minimal Debian 12 root made by debootstrap;
#  5. an install of the .deb with apt into another copy of that root, with
#     no recommended packages: cromivo --version there, and its window on an
#     X server outside the root;
#  6. a build from the source package in a third copy, with build-essential
#     and the Build-Depends alone.
#   package_check.sh WORK
# Needs root (debootstrap, chroot) and the Debian archive. Ends with one line
# "package-check: N passed, N failed".
set -euo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
work=$(cd "$1" && pwd)
# shellcheck source=deb_checks.sh
. "$top/tests/desktop/deb_checks.sh"

if [ "$(id -u)" -ne 0 ]; then
  echo "The package check makes Debian roots with debootstrap: run it as root." >&2
  exit 1
fi

arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
first=$work/first
second=$work/second/at/another/depth
roots=$work/roots
out_a=$first/out
out_b=$second/out
deb=$out_a/cromivo_${version}_$arch.deb
changes=$out_a/cromivo_${version}_$arch.changes

failures=0 passed=0 failed=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs one part of the check and counts its verdict. The parts report their
# faults through fail and stop early by returning.
part() {
  local name=$1 start=$SECONDS
  shift
  echo
  echo "== $name"
  failures=0
  "$@" || fail "$name stopped"
  if [ "$failures" -eq 0 ]; then
    echo "-- passed: $name ($((SECONDS - start)) s)"
    passed=$((passed + 1))
  else
    echo "-- FAILED: $name ($((SECONDS - start)) s)"
    failed=$((failed + 1))
  fi
}

# A command inside a Debian root, with a /proc of its own that goes away
# with it. The PATH is a user's, /usr/games included.
in_root() {
  local root=$1
  shift
  unshare --mount --pid --fork --mount-proc="$root/proc" \
    chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
    DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root "$@"
}

build_twice() {
  rm -rf "$work/first" "$work/second"
  if [ -n "$(git -C "$top" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    echo "note: changes not committed are not in the check"
  fi
  git clone --quiet "$top" "$first/cromivo" || { fail "cannot clone $top"; return 1; }
  echo "first build in $first/cromivo, commit $(git -C "$first/cromivo" rev-parse --short HEAD)"
  (cd "$first/cromivo" && bash packaging/build-deb.sh "$out_a") >"$first/build.log" 2>&1 ||
    { tail -n 30 "$first/build.log"; fail "the first build fails"; return 1; }

  git clone --quiet "$top" "$second/cromivo" || { fail "cannot clone $top"; return 1; }
  echo "second build in $second/cromivo, started $(date -u +%T)"
  (cd "$second/cromivo" && umask 0002 && TZ=XST-5:45 LC_ALL=C.UTF-8 LANG=C.UTF-8 JOBS=1 \
    bash packaging/build-deb.sh "$out_b") >"$second/build.log" 2>&1 ||
    { tail -n 30 "$second/build.log"; fail "the second build fails"; return 1; }

  local a b name
  a=$(cd "$out_a" && ls -- *.deb)
  b=$(cd "$out_b" && ls -- *.deb)
  [ "$a" = "$b" ] || { fail "the builds made different packages: '$a' and '$b'"; return 1; }
  for name in $a; do
    if cmp -s "$out_a/$name" "$out_b/$name"; then
      echo "identical: $name $(sha256sum <"$out_a/$name" | cut -c1-16) ($(stat -c %s "$out_a/$name") bytes)"
    else
      fail "$name differs between the two builds; diffoscope says:"
      diffoscope --text "$work/diffoscope-$name.txt" "$out_a/$name" "$out_b/$name" >/dev/null 2>&1 || true
      head -n 60 "$work/diffoscope-$name.txt"
      echo "(all of it in $work/diffoscope-$name.txt)"
    fi
  done
}

run_lintian() {
  [ -f "$changes" ] || { fail "no $changes"; return 1; }
  lintian --version
  check_lintian "$changes"
}

check_contents() {
  [ -f "$deb" ] || { fail "no $deb"; return 1; }
  rm -rf "$work/contents"
  mkdir "$work/contents"
  check_deb_contents "$deb" "$first/cromivo" "$work/contents"
  echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
}

make_root() {
  rm -rf "$roots"
  mkdir -p "$roots"
  local start=$SECONDS
  debootstrap --variant=minbase bookworm "$roots/base" >"$roots/debootstrap.log" 2>&1 ||
    { tail -n 20 "$roots/debootstrap.log"; fail "debootstrap fails"; return 1; }
  echo "debootstrap --variant=minbase bookworm: $((SECONDS - start)) s, $(du -sh "$roots/base" | cut -f1)"
  tar -C "$roots/base" -cf "$roots/bookworm-minbase.tar" . || { fail "cannot pack the root"; return 1; }
}

# autopkgtest's unshare server maps the ids of the testbed's users onto a
# range of subordinate ids of the one who runs it; root has none by default.
give_subordinate_ids() {
  local user
  user=$(id -un)
  grep -q "^$user:" /etc/subuid 2>/dev/null && grep -q "^$user:" /etc/subgid 2>/dev/null && return 0
  local from
  from=$(cat /etc/subuid /etc/subgid 2>/dev/null | awk -F: 'BEGIN { n = 100000 } $2 + $3 > n { n = $2 + $3 } END { print n }')
  echo "giving $user the subordinate ids $from-$((from + 65535)) (usermod), for autopkgtest's unshare server"
  usermod --add-subuids "$from-$((from + 65535))" --add-subgids "$from-$((from + 65535))" "$user"
}

run_autopkgtest() {
  [ -f "$roots/bookworm-minbase.tar" ] || { fail "no fresh root to test in"; return 1; }
  give_subordinate_ids || { fail "cannot give $(id -un) subordinate ids"; return 1; }
  local status=0
  echo "autopkgtest $(basename "$changes") -- unshare --tarball bookworm-minbase.tar"
  autopkgtest "$changes" -- unshare --tarball "$roots/bookworm-minbase.tar" >"$roots/autopkgtest.log" 2>&1 || status=$?
  sed -n '/test installed-game: \[-/,/test installed-game: -*\]/p; /@@@@ summary/,$p' "$roots/autopkgtest.log"
  [ "$status" -eq 0 ] || { tail -n 30 "$roots/autopkgtest.log"; fail "autopkgtest ends with status $status"; }
  grep -q '^installed-game *PASS' "$roots/autopkgtest.log" || fail "the test installed-game did not pass"
}

install_in_fresh_root() {
  [ -d "$roots/base" ] || { fail "no fresh root"; return 1; }
  local root=$roots/install start=$SECONDS
  cp -a "$roots/base" "$root"
  cp "$deb" "$root/tmp/"
  in_root "$root" sh -c "apt-get update && apt-get install -y --no-install-recommends /tmp/$(basename "$deb")" \
    >"$roots/install.log" 2>&1 || { tail -n 30 "$roots/install.log"; fail "apt cannot install the package"; return 1; }
  echo "apt-get install of the .deb: $((SECONDS - start)) s, $(grep -c '^Setting up ' "$roots/install.log") packages set up, the root now $(du -sh "$root" | cut -f1)"
  in_root "$root" dpkg-query -W -f '${Package} ${Version}\n' cromivo qt6-qpa-plugins ||
    fail "the game or its platform plugin are not installed"
  # The Liberation 2 fonts, under either of their names.
  in_root "$root" sh -c "dpkg-query -W -f '\${Package} \${Version}\n' fonts-liberation2 2>/dev/null ||
      dpkg --compare-versions \"\$(dpkg-query -W -f '\${Version}' fonts-liberation 2>/dev/null)\" ge 1:2.1.5-2~" ||
    fail "the Liberation 2 fonts are not installed"

  local answer
  answer=$(in_root "$root" cromivo --version 2>&1) || fail "cromivo --version fails in the fresh root"
  echo "cromivo --version in the fresh root: $answer ($((SECONDS - start)) s after the install began)"
  [ "$answer" = "cromivo $(upstream_version "$version")" ] || fail "cromivo --version answers '$answer'"

  # The window: an X server outside the root, reached through its abstract
  # socket, and the game inside with nothing of the X server's installed.
  local x="$roots/x" display="" game status=0 window
  mkdir -p "$x"
  mkfifo "$x/displayfd"
  # No auto-repeat: a key held a little long on a loaded machine is still one key.
  Xvfb -displayfd 3 -nolisten tcp -r -screen 0 1024x768x24 3>"$x/displayfd" >"$x/xvfb.log" 2>&1 &
  local xvfb=$!
  read -r display <"$x/displayfd" || true
  if [ -z "$display" ]; then
    fail "Xvfb did not start"
  else
    in_root "$root" env DISPLAY=":$display" cromivo >"$x/game.log" 2>&1 &
    game=$!
    window=$(DISPLAY=:$display timeout 60 xdotool search --sync --onlyvisible --name '^CROMIVO$' | head -n 1 || true)
    if [ -n "$window" ]; then
      echo "window $window titled CROMIVO, from the game in the fresh root"
      DISPLAY=:$display xdotool windowfocus --sync "$window" key Escape || fail "cannot press Esc in the window"
    else
      fail "no window titled CROMIVO from the game in the fresh root"
      kill "$game" 2>/dev/null || true
    fi
    wait "$game" || status=$?
    [ "$status" -eq 0 ] || fail "the game in the fresh root ended with status $status"
    [ ! -s "$x/game.log" ] || fail "the game in the fresh root printed: $(head -c 2000 "$x/game.log")"
  fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}

build_in_clean_root() {
  [ -d "$roots/base" ] || { fail "no fresh root"; return 1; }
  local root=$roots/build start=$SECONDS
  cp -a "$roots/base" "$root"
  mkdir "$root/build"
  cp "$out_a/cromivo_$version.dsc" "$out_a/cromivo_$version.tar.xz" "$root/build/"
  in_root "$root" sh -c "apt-get update &&
    apt-get install -y --no-install-recommends build-essential &&
    cd /build && dpkg-source -x cromivo_$version.dsc src &&
    apt-get build-dep -y --no-install-recommends ./src &&
    cd src && dpkg-buildpackage -us -uc -b" >"$roots/build.log" 2>&1 ||
    { tail -n 30 "$roots/build.log"; fail "the source package does not build in a clean root"; return 1; }
  [ -f "$root/build/cromivo_${version}_$arch.deb" ] || { fail "the clean root's build wrote no .deb"; return 1; }
  echo "built in a root with build-essential and the Build-Depends alone: $((SECONDS - start)) s"
}

started=$SECONDS
part "two builds, byte for byte" build_twice
part "lintian" run_lintian
part "the package's files" check_contents
part "a fresh minimal root" make_root
part "the autopkgtest" run_autopkgtest
part "an install in a fresh root" install_in_fresh_root
part "a build in a clean root" build_in_clean_root
echo
echo "The package check took $((SECONDS - started)) s; its logs are in $work."
# The roots are kept for a look when something failed.
[ "$failed" -ne 0 ] || rm -rf "$roots/base" "$roots/install" "$roots/build" "$roots/bookworm-minbase.tar"
echo "package-check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
