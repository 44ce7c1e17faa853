#!/bin/sh
# Installs the build into a fresh prefix, as a packager would.
#   install_stage.sh BUILD STAGE
set -eu
rm -rf "$2"
cmake --install "$1" --prefix "$2"
