#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window. Arguments go to the game (try --headless).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
bash "$top/tools/build.sh"
exec "${BUILD_DIR:-$top/build}/app/game" "$@"
