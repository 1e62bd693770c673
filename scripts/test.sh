#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, and runs the whole test suite.
# Benchmarks are left out (scripts/bench.sh builds and runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Data files in one layout; run scripts/format_data.py to tidy them.
python3 scripts/format_data.py --check
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRIGHTKEEP_TESTS=ON -DBRIGHTKEEP_BENCH=OFF
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300
