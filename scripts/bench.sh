#!/usr/bin/env bash
# Builds the benchmarks and runs them (not part of the tests: they measure, they do not check).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRIGHTKEEP_BENCH=ON
cmake --build build -j"$(nproc)"
for bench in build/bench/bench_* build/bench/AudioSynthBench; do
  case "$bench" in *.cmake) continue ;; esac
  [ -x "$bench" ] || continue
  echo "== $bench"
  "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
done
