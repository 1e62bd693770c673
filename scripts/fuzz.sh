#!/usr/bin/env bash
# Fuzzes every reader of outside data under the address and undefined-behaviour sanitizers,
# each target for SECONDS (default 600), all at once, in build-fuzz/. Inputs that reach new
# code are then merged into the kept corpus under tests/fuzz/corpus/ (commit them); a crash
# leaves its input in build-fuzz/fuzz-crashes/<name>/ and fails the run.
#   bash scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
bash scripts/install-deps.sh
dir=build-fuzz
CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIGHTKEEP_FUZZ=ON \
  -DBRIGHTKEEP_TESTS=OFF -DBRIGHTKEEP_BENCH=OFF -DBRIGHTKEEP_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fuzz_targets
pattern=fuzz.
if [ $# -gt 0 ]; then
  pattern="^fuzz\\.($(IFS='|'; echo "$*"))\$"
fi
status=0
ctest --test-dir "$dir" -L fuzz -R "$pattern" -j"$(nproc)" --output-on-failure || status=$?
for work in "$dir"/fuzz-corpus/*/; do
  name=$(basename "$work")
  [ -x "$dir/tests/fuzz/fuzz_$name" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  mkdir -p "tests/fuzz/corpus/$name"
  before=$(ls "tests/fuzz/corpus/$name" | wc -l)
  # New edges only: counting how often an edge runs would keep thousands of near-copies.
  "$dir/tests/fuzz/fuzz_$name" -merge=1 -use_counters=0 "tests/fuzz/corpus/$name" "$work" >/dev/null 2>&1
  echo "fuzz: $name: kept corpus $before -> $(ls "tests/fuzz/corpus/$name" | wc -l) inputs"
done
exit $status
