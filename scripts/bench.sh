#!/usr/bin/env bash
# Builds the benchmarks and prints one table of the game's own frames against their targets
# (not part of the tests: they measure, they do not check). --all also runs the engine's
# micro-benchmarks (assets, physics, store, tween, audio) after the table.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRIGHTKEEP_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
./build/bench/bench_frames --rounds "${BENCH_ROUNDS:-3}"
if [ "${1:-}" = "--all" ]; then
  for bench in build/bench/bench_* build/bench/AudioSynthBench; do
    case "$bench" in *.cmake | */bench_frames) continue ;; esac
    [ -x "$bench" ] || continue
    echo "== $bench"
    "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  done
fi
