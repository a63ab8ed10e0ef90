#!/usr/bin/env bash
# Keeps the test timings of the last run of each build folder in the repository
# (tests/CTestCostData-<folder>.txt), from which test.sh starts a build folder that has not
# run its tests yet: ctest then starts the longest tests first on a fresh clone too.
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
done
