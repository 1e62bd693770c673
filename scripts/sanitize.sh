#!/usr/bin/env bash
# Builds the game and its whole test suite under the address and undefined-behaviour
# sanitizers, in build-asan/, and runs every test there. The first finding stops its test and
# fails the run. Slower than scripts/test.sh, so the test command leaves it out.
#   bash scripts/sanitize.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIGHTKEEP_SANITIZE=ON \
  -DBRIGHTKEEP_TESTS=ON -DBRIGHTKEEP_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600 "$@"
