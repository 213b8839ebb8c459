#!/usr/bin/env bash
# Sets up the machine, builds the game and its content only (no tests, tools' tests or benchmarks) and starts it
# in a window. Arguments go to the game (try --headless, or --size 1920x1080 for landscape).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
BUILD_TARGET=game bash "$top/tools/build.sh"
exec "${BUILD_DIR:-$top/build}/app/game" "$@"
