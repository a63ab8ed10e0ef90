#!/usr/bin/env bash
# Keeps the test timings of the last run of each build folder in the repository: ctest's
# timings of its shards (tests/CTestCostData-<folder>.txt), from which test.sh starts a
# build folder that has not run its tests yet, so that ctest starts the longest shards first
# on a fresh clone too; and each test's own time (tests/TestCosts-<folder>.txt), from which
# the shards are planned (scripts/test_shards.py).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
for dir in build build-asan; do
  costs="$dir/Testing/Temporary/CTestCostData.txt"
  if [ -s "$costs" ]; then
    # The timings only; the list of last failures after "---" belongs to that run.
    sed '/^---$/,$d' "$costs" > "tests/CTestCostData-$dir.txt"
    echo "kept $(wc -l < "tests/CTestCostData-$dir.txt") timings of $dir"
  fi
  if [ -d "$dir/Testing/gtest" ]; then
    python3 scripts/test_shards.py keep "$dir" "tests/TestCosts-$dir.txt"
  fi
done
