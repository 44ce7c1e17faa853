#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the tree says who holds its copyright and under which
# licence, in the form `reuse lint` checks: it runs on the tree's own
# files (those git knows, or every file but build/ outside a checkout),
# copied aside so that build output and editors' files are not linted.
# Usage: reuse_lint.sh SOURCE_DIR
set -euo pipefail
cd "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do
    [ -e "$f" ] && files+=("$f")
  done < <(git ls-files -z --cached --others --exclude-standard)
else
  while IFS= read -r -d '' f; do
    files+=("${f#./}")
  done < <(find . -path ./build -prune -o ! -type d -print0)
fi
mkdir "$work/tree"
tar -cf - "${files[@]}" | tar -C "$work/tree" -xf -
cd "$work/tree"
reuse lint
