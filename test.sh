#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite: unit, widget, system and integration.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
"$here/scripts/setup.sh" default
ctest --preset default -j2
