#!/bin/sh
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a file holds a text, in UTF-8 or in UTF-16 (the form Qt's string
# literals take). Usage: text_not_in_file.sh TEXT FILE
set -eu
text=$1
file=$2
hex() { od -An -v -tx1 | tr -d ' \n'; }
data=$(mktemp)
trap 'rm -f "$data"' EXIT
hex < "$file" > "$data"
for encoding in UTF-8 UTF-16LE; do
  pattern=$(printf %s "$text" | iconv -f UTF-8 -t "$encoding" | hex)
  if grep -qF "$pattern" "$data"; then
    echo "the text is in $file ($encoding)"
    exit 1
  fi
done
echo "the text is not in $file"
