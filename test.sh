#!/usr/bin/env bash
# Sets up the machine, builds everything in both configurations and runs every test in
# each (under one virtual display): build/ as the game ships, and build-asan/ at -O1 with
# AddressSanitizer and UndefinedBehaviorSanitizer (compiled with clang). Fails when either
# suite fails. Each build uses every core, and each test run runs as many shards of tests at
# once as there are cores (CTEST_PARALLEL_LEVEL overrides that), the longest first. At its
# end it says where the time went: each phase's wall time and processor time (user and
# system, of every process it started), the slowest tests of each run, every failed test by
# name, and the count of all tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"

account="$(mktemp -d)"
trap 'rm -rf "$account"' EXIT
# The processor time, user and system, of the processes this shell has started and waited
# for so far, in whole seconds, into $processor ("times" reports it; it must run in this
# shell, not in a subshell or a pipeline).
processor_seconds() {
  times > "$account/times"
  processor=$(awk 'NR == 2 {
      total = 0
      for (i = 1; i <= 2; i++) { split($i, part, "m"); total += part[1] * 60 + part[2] }
      printf "%d", total }' "$account/times")
}
# phase <label> <command>...: runs one phase and notes its wall and processor time.
phase() {
  local label="$1" start=$SECONDS before status=0
  shift
  processor_seconds
  before=$processor
  "$@" || status=$?
  processor_seconds
  printf '%s\t%d\t%d\n' "$label" $((SECONDS - start)) $((processor - before)) >> "$account/phases"
  return $status
}

phase "set-up" bash scripts/setup.sh
phase "build of build/" bash scripts/build.sh
phase "build of build-asan/" bash scripts/build.sh sanitize

# ctest starts the tests that took longest last time first, so that a run does not end on
# one long test. A build folder that has not run its tests yet starts from the timings kept
# in the repository (scripts/keep-test-costs.sh refreshes them).
for dir in build build-asan; do
  mkdir -p "$dir/Testing/Temporary"
  if [ ! -s "$dir/Testing/Temporary/CTestCostData.txt" ]; then
    cp "tests/CTestCostData-$dir.txt" "$dir/Testing/Temporary/CTestCostData.txt" 2>/dev/null || true
  fi
  # Each test's result of this run, and ctest's list of the shards that failed in it
  # (test_shards.py reads both at the end; ctest leaves the list of an earlier run when
  # nothing fails).
  rm -rf "$dir/Testing/gtest" "$dir/Testing/Temporary/LastTestsFailed.log"
  mkdir -p "$dir/Testing/gtest"
done

jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
# The software renderer starts a thread per core in every test program that draws; with a
# test per core running, two each are plenty.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
status=0
# The test runs use the same accounting, in the shell under the virtual display (xvfb-run
# is a POSIX shell script, which passes on no exported function: they go in the script).
export account
xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" bash -c "$(declare -f processor_seconds phase)"'
  status=0
  for dir in build build-asan; do
    echo "== Tests of $dir"
    phase "tests of $dir" ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$1" || status=1
  done
  exit $status' bash "$jobs" || status=1

echo
echo "== Where the time went (wall time, and processor time: user + system)"
while IFS=$'\t' read -r label seconds cpu; do
  printf '%-22s %5d s  %6d s of processor\n' "$label" "$seconds" "$cpu"
done < "$account/phases"
echo
# The slowest tests of each run, every failed test by its name and first message line, and
# the closing count of all tests of both runs.
python3 scripts/test_shards.py report build build-asan
exit $status
