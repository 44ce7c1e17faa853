#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# `make run` installs what building and playing need: the `run` list of
# scripts/install-deps.sh holds every package that debian/control says the
# build needs (Build-Depends, but for debhelper, which only a package build
# uses) and that the game needs (the game's Depends, but for what dh fills
# in), each with the same alternatives.
#   run_list_covers_control.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
control=$source_dir/debian/control

# A relation's package names, alternatives sorted and joined by "|", with
# their versions left out: "b (>= 2) | a" is "a|b".
names_of() {
  printf '%s\n' "$1" | tr '|' '\n' | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | LC_ALL=C sort | paste -sd'|'
}

# The relations of a field of debian/control's paragraph for a package
# (Source: for the source), one a line.
field_relations() {
  awk -v key="$1" -v field="$2" '
    /^$/ { paragraph = ""; next }
    paragraph == "" && /^(Source|Package):/ { paragraph = $0 }
    paragraph == key && $0 ~ "^" field ":" { within = 1; sub("^" field ":", ""); print; next }
    within && /^[ \t]/ { print; next }
    { within = 0 }
  ' "$control" | tr ',' '\n' | sed -E 's/^[ \t]+//; s/[ \t]+$//' | grep -v '^$' || true
}

# The run list, as install-deps.sh writes it.
eval "$(sed -n '/^run=(/,/^)/p' "$source_dir/scripts/install-deps.sh")"
[ "${#run[@]}" -gt 0 ] || { echo "FAIL: no run list in scripts/install-deps.sh"; exit 1; }
declare -A in_run=()
for entry in "${run[@]}"; do
  in_run[$(names_of "$entry")]=1
done

failures=0
check() { # WHERE RELATION
  local names
  names=$(names_of "$2")
  if [ -z "${in_run[$names]:-}" ]; then
    echo "FAIL: $1 needs '$2', which the run list of scripts/install-deps.sh lacks"
    failures=$((failures + 1))
  fi
}
build_depends=$(field_relations "Source: cromivo" Build-Depends)
[ -n "$build_depends" ] || { echo "FAIL: no Build-Depends in $control"; exit 1; }
while read -r relation; do
  case $relation in debhelper-compat*) continue ;; esac
  check Build-Depends "$relation"
done <<<"$build_depends"
while read -r relation; do
  case $relation in '${'*) continue ;; esac
  check "the game's Depends" "$relation"
done < <(field_relations "Package: cromivo" Depends)

[ "$failures" -eq 0 ] || exit 1
echo "the run list holds every build dependency and the game's dependencies"
