#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# The tree on every Debian release that players have: in a fresh minimal
# root of each, a clean clone of the committed tree runs `make test` and
# `make package`, and lintian looks at the package it made. One line for
# each release says how it went.
#
# Usage: test-debian.sh [RELEASE...]   (default: bookworm trixie sid)
#
# Needs root, debootstrap and the Debian mirror of the machine's own apt
# sources (or CROMIVO_MIRROR). The roots are made once, minbase with make,
# git and ca-certificates, as a new user would have them, and kept as
# tarballs in CROMIVO_ROOTS (default /var/cache/cromivo/debian-roots); every
# run starts from a fresh copy. The logs go to build/test-debian/RELEASE/.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
roots=${CROMIVO_ROOTS:-/var/cache/cromivo/debian-roots}
out=$top/build/test-debian
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie sid)

if [ "$(id -u)" -ne 0 ]; then
  echo "test-debian: needs root (debootstrap and chroot)" >&2
  exit 2
fi

# The mirror the machine's own apt sources name, or Debian's.
mirror() {
  if [ -n "${CROMIVO_MIRROR:-}" ]; then
    echo "$CROMIVO_MIRROR"
    return
  fi
  local uri
  uri=$(grep -rhoE '^(URIs:|deb)[[:space:]]+(\[[^]]*\][[:space:]]+)?https?://[^[:space:]]+/debian/?([[:space:]]|$)' \
          /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
        grep -oE 'https?://[^[:space:]]+' | head -n 1 || true)
  echo "${uri:-http://deb.debian.org/debian}"
}

number_of() {
  case $1 in
    bookworm) echo 12 ;;
    trixie) echo 13 ;;
    sid) echo unstable ;;
    *) echo "$1" ;;
  esac
}

# The processes whose root is the given folder, by process id.
processes_in() {
  local root=$1 link pid
  for link in /proc/[0-9]*/root; do
    pid=${link#/proc/}
    pid=${pid%/root}
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && echo "$pid"
  done
  return 0
}

mounted=()
run_roots=()
cleanup() {
  local i root pids
  for root in "${run_roots[@]}"; do
    # What the tests started in the root and left running, and nothing else.
    pids=$(processes_in "$root")
    [ -z "$pids" ] || kill $pids 2>/dev/null || true
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

bind_into() {
  local root=$1 m
  for m in proc sys dev dev/pts; do
    mkdir -p "$root/$m"
    case $m in
      proc) mount -t proc proc "$root/proc" ;;
      sys) mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" ;;
      *) mount --bind "/$m" "$root/$m" ;;
    esac
    mounted+=("$root/$m")
  done
  cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}

# A command in the root, as root, in the environment of a login without a
# desktop: no display, no session bus, no runtime folder.
in_root() {
  local root=$1
  shift
  env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb \
    chroot "$root" /bin/bash -c "$*"
}

# The release's pristine root, made once.
base_tarball() {
  local release=$1 tarball=$roots/$1.tar fresh
  if [ -s "$tarball" ]; then
    echo "$tarball"
    return
  fi
  command -v debootstrap >/dev/null || { echo "test-debian: debootstrap is missing" >&2; return 1; }
  mkdir -p "$roots"
  fresh=$roots/make-$release
  rm -rf --one-file-system "$fresh"
  debootstrap --variant=minbase "$release" "$fresh" "$(mirror)" >"$roots/debootstrap-$release.log" 2>&1
  if [ "$release" = sid ]; then
    # The mirror's unstable may be a snapshot whose Release file is past its
    # date.
    echo 'Acquire::Check-Valid-Until "false";' >"$fresh/etc/apt/apt.conf.d/99snapshot"
  fi
  bind_into "$fresh"
  in_root "$fresh" 'apt-get update && apt-get install -y make git ca-certificates && apt-get clean' \
    >>"$roots/debootstrap-$release.log" 2>&1
  cleanup
  tar --numeric-owner -C "$fresh" -cf "$tarball.part" .
  mv "$tarball.part" "$tarball"
  rm -rf --one-file-system "$fresh"
  echo "$tarball"
}

# Counts "N tests failed out of M" lines of a make test log: "passed/total"
# for each build.
tally() {
  grep -oE '[0-9]+ tests failed out of [0-9]+' "$1" |
    awk '{ printf "%s%d/%d", (NR > 1 ? " + " : ""), $6 - $1, $6 }'
}

test_release() {
  local release=$1 logs=$out/$1 root=$roots/run-$1 tarball started status=0 tests package=failed lint
  mkdir -p "$logs"
  rm -f "$logs"/*.log
  tarball=$(base_tarball "$release") || { echo "$release: no root could be made (see $roots/debootstrap-$release.log)"; return 1; }
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  tar --numeric-owner -C "$root" -xf "$tarball"
  git clone --quiet "$top" "$root/root/cromivo"
  run_roots+=("$root")
  bind_into "$root"
  started=$SECONDS
  in_root "$root" 'cd /root/cromivo && make test' >"$logs/make-test.log" 2>&1 || status=1
  tests=$(tally "$logs/make-test.log")
  if in_root "$root" 'cd /root/cromivo && make package' >"$logs/make-package.log" 2>&1; then
    package=passed
    # The package tests' own verdict on lintian's tags (tests/desktop/deb_checks.sh).
    in_root "$root" 'command -v lintian >/dev/null || apt-get install -y --no-install-recommends lintian' \
      >"$logs/lintian.log" 2>&1
    in_root "$root" 'cd /root/cromivo/build/package && fail() { echo "FAIL: $*"; } &&
      . /root/cromivo/tests/desktop/deb_checks.sh && unpacked=$(mktemp -d) &&
      dpkg-deb -x cromivo_*_"$(dpkg --print-architecture)".deb "$unpacked" &&
      check_lintian *.changes "$unpacked/usr/share/metainfo/it.cromivo.cromivo.metainfo.xml"' \
      >>"$logs/lintian.log" 2>&1 || true
    if grep -q '^FAIL: ' "$logs/lintian.log"; then
      status=1
      lint="lintian --pedantic: $(grep -cE '^[EW]: ' "$logs/lintian.log" || true) errors and warnings"
    elif grep -q "missing homepage: let pass" "$logs/lintian.log"; then
      lint="lintian --pedantic: no error, no warning but AppStream's missing homepage"
    else
      lint="lintian --pedantic: no error, no warning"
    fi
    lint="$lint, $(grep -cE '^[IPX]: ' "$logs/lintian.log" || true) notes"
  else
    status=1
    lint="lintian not run"
  fi
  [ "$package" = passed ] || status=1
  local qt
  qt=$(in_root "$root" "dpkg-query -W -f='\${Version}' qt6-base-dev 2>/dev/null" || true)
  cleanup
  run_roots=()
  local verdict=green
  [ $status -eq 0 ] || verdict=FAILED
  printf '%s: Debian %s (%s), Qt %s: make test %s (%s), make package %s, %s; %d s\n' \
    "$verdict" "$(number_of "$release")" "$release" "${qt%%+*}" \
    "$(grep -q 'Error [0-9]' "$logs/make-test.log" && echo failed || echo passed)" "${tests:-no tests ran}" \
    "$package" "$lint" $((SECONDS - started)) | tee "$logs/summary.txt"
  [ $status -eq 0 ] && rm -rf --one-file-system "$root"
  return $status
}

if ! git -C "$top" diff --quiet HEAD 2>/dev/null; then
  echo "test-debian: changes not committed are left out: the roots clone the committed tree"
fi
failed=0
for release in "${releases[@]}"; do
  test_release "$release" || failed=1
done
exit $failed
