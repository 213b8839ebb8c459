#!/usr/bin/env bash
# Builds in release mode (build-release/) and runs every benchmark, printing its figures.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
export BUILD_DIR=${BUILD_DIR:-$top/build-release}
bash "$top/tools/build.sh" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
for b in "$BUILD_DIR"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  (cd "$top" && "$b")
done
