#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test in parallel.
# --sanitize: instead, builds everything (engine, game, tools, app; not the benchmarks, which CTest never runs)
# with AddressSanitizer and UBSan in build-asan/ and runs every test there, the packer included (it packs the
# content during the build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/tools/setup.sh"
jobs=${JOBS:-$(nproc)}
if [ "${1:-}" = "--sanitize" ]; then
  export BUILD_DIR=${BUILD_DIR:-$top/build-asan}
  # Set before the build, which runs the packer. Allocation stacks use the fast unwinder: the full one made every
  # test two to three times slower, and only the window tests, which set their own options, need it.
  asan=detect_leaks=1:abort_on_error=1
  export ASAN_OPTIONS=$asan:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1
  export LSAN_OPTIONS=suppressions=$top/tools/lsan.supp
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # BUILD_GAME=ON undoes an older engine-only cache. The header check and the benchmarks gain nothing from
  # sanitizers; the normal build covers them. -O1 with line tables: the sanitizers' own advice, it runs the tests
  # two to three times faster than -O0 for no more compile time, and reports still name file and line.
  bash "$top/tools/build.sh" -DENABLE_SANITIZERS=ON -DCMAKE_BUILD_TYPE=Debug -DBUILD_GAME=ON -DCHECK_HEADERS=OFF \
    -DBUILD_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
else
  export BUILD_DIR=${BUILD_DIR:-$top/build}
  bash "$top/tools/build.sh"
fi
cd "$BUILD_DIR"
ctest --output-on-failure -j "$jobs" --timeout 300
