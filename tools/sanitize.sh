#!/usr/bin/env bash
# The suite under AddressSanitizer and UndefinedBehaviorSanitizer (float-to-int
# overflow included; any finding fails the run), built with clang together
# with the fuzz targets, each of which then runs for BRICKMILL_FUZZ_SECONDS
# (default 10) from its seeds. The long soak runs are left to ./test.
#
#   tools/sanitize.sh [ctest options]         # as CI runs it (./test --sanitize)
#   build/sanitize/fuzz/remote_config_fuzz -max_total_time=600 \
#       build/sanitize/fuzz/work/remote_config fuzz/corpus/remote_config   # one target, longer
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/sanitize"
# Line tables only: readable reports at a fraction of full debug information.
flags="-O1 -gline-tables-only"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Check \
  -DCMAKE_CXX_FLAGS_CHECK="$flags" -DCMAKE_C_FLAGS_CHECK="$flags" \
  -DBRICKMILL_SANITIZE=ON -DBRICKMILL_FUZZ=ON -DBRICKMILL_BENCH=OFF \
  -DBRICKMILL_FUZZ_SECONDS="${BRICKMILL_FUZZ_SECONDS:-10}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
symbolizer="$(command -v llvm-symbolizer || true)"
[[ -n "$symbolizer" ]] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --label-exclude soak --exclude-regex '^(e2e\.)?windowed\.' "$@"
# In a window, X, D-Bus and the GL driver keep allocations that the leak
# checker cannot name once the driver is unloaded at exit: those runs check
# memory errors and undefined behaviour, not leaks.
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --output-on-failure --parallel "$(nproc)" --label-exclude soak --tests-regex '^(e2e\.)?windowed\.' "$@"
