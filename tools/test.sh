#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test in parallel.
# --sanitize: instead, builds the engine alone with AddressSanitizer and UBSan (in build-asan/) and runs its tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
jobs=${JOBS:-$(nproc)}
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=${BUILD_DIR:-$top/build-asan}
  bash "$top/tools/build.sh" -DENABLE_SANITIZERS=ON -DBUILD_GAME=OFF -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  export BUILD_DIR=${BUILD_DIR:-$top/build}
  bash "$top/tools/build.sh"
fi
cd "$BUILD_DIR"
ctest --output-on-failure -j "$jobs" --timeout 300
