#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, and runs the whole test suite.
# Benchmarks are left out (scripts/bench.sh builds and runs them). Then each fuzz target runs
# for FUZZ_SECONDS (default 30) under the sanitizers, in build-fuzz/, when clang is at hand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Data files in one layout; run scripts/format_data.py to tidy them.
python3 scripts/format_data.py --check
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRIGHTKEEP_TESTS=ON -DBRIGHTKEEP_BENCH=OFF
cmake --build build -j"$jobs"
fuzz_seconds=${FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ] && command -v clang++ >/dev/null; then
  CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIGHTKEEP_FUZZ=ON \
    -DBRIGHTKEEP_TESTS=OFF -DBRIGHTKEEP_BENCH=OFF -DBRIGHTKEEP_FUZZ_SECONDS="$fuzz_seconds" >/dev/null
  cmake --build build-fuzz -j"$jobs" --target fuzz_targets
  ctest --test-dir build-fuzz -L fuzz --output-on-failure -j"$jobs"
fi
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300
