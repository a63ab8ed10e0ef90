#!/usr/bin/env bash
# Sets up the machine, builds everything in both configurations and runs every test in
# each (under one virtual display): build/ as the game ships, and build-asan/ at -O1 with
# AddressSanitizer and UndefinedBehaviorSanitizer (compiled with clang). Fails when either
# suite fails. Each build uses every core, and each test run runs as many tests at once as
# there are cores (CTEST_PARALLEL_LEVEL overrides that), the longest first. At its end it
# says where the time went: each build, each test run, and the slowest tests of each run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
bash scripts/setup.sh

account="$(mktemp -d)"
trap 'rm -rf "$account"' EXIT
start=$SECONDS
bash scripts/build.sh
echo "build/ $((SECONDS - start))" >> "$account/builds"
start=$SECONDS
bash scripts/build.sh sanitize
echo "build-asan/ $((SECONDS - start))" >> "$account/builds"

# ctest starts the tests that took longest last time first, so that a run does not end on
# one long test. A build folder that has not run its tests yet starts from the timings kept
# in the repository (scripts/keep-test-costs.sh refreshes them).
for dir in build build-asan; do
  mkdir -p "$dir/Testing/Temporary"
  if [ ! -s "$dir/Testing/Temporary/CTestCostData.txt" ]; then
    cp "tests/CTestCostData-$dir.txt" "$dir/Testing/Temporary/CTestCostData.txt" 2>/dev/null || true
  fi
done

jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
# The software renderer starts a thread per core in every test program that draws; with a
# test per core running, two each are plenty.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
status=0
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" bash -c '
  status=0
  for dir in build build-asan; do
    echo "== Tests of $dir"
    start=$SECONDS
    ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$1" 2>&1 | tee "$2/ctest-$dir.log"
    test "${PIPESTATUS[0]}" -eq 0 || status=1
    echo "$dir $((SECONDS - start))" >> "$2/runs"
  done
  exit $status' bash "$jobs" "$account" || status=1

echo
echo "== Where the time went"
while read -r dir seconds; do
  printf 'build of %-12s %5d s\n' "$dir" "$seconds"
done < "$account/builds"
while read -r dir seconds; do
  printf 'tests of %-12s %5d s\n' "$dir" "$seconds"
done < "$account/runs"
passed=0
failed=0
for dir in build build-asan; do
  log="$account/ctest-$dir.log"
  [ -f "$log" ] || continue
  echo "-- The 25 slowest tests of $dir"
  # ctest's lines: "  12/345 Test  #12: Suite.Name ......   Passed   12.34 sec". awk reads
  # to the end: a reader that stops early (head) kills sort with SIGPIPE, and pipefail
  # then fails the whole run after every test has passed.
  sed -nE 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec$/\2 \1/p' "$log" |
    sort -rn | awk 'NR <= 25 { printf "%8.1f s  %s\n", $1, $2 }'
  p=$(grep -cE 'Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log" || true)
  f=$(grep -E 'Test +#[0-9]+: .*\*\*\*' "$log" | grep -cv '(Disabled)' || true)
  passed=$((passed + p))
  failed=$((failed + f))
done
echo
echo "Tests: $passed passed, $failed failed"
exit $status
