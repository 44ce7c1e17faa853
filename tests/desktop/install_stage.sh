#!/bin/sh
# SPDX-FileCopyrightText: 2026-2027 Cromivo maintainers <cromivo@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a fresh prefix, as a packager would.
#   install_stage.sh BUILD STAGE
set -eu
rm -rf "$2"
cmake --install "$1" --prefix "$2"
