#!/usr/bin/env bash
# Sets up the machine, builds everything in both configurations and runs every test in
# each (under one virtual display): build/ as the game ships, and build-asan/ unoptimised
# but for the physics library, with AddressSanitizer and UndefinedBehaviorSanitizer
# (compiled with clang). Fails when either suite fails. Each build uses every core, and
# each test run runs as many tests at once as there are cores (CTEST_PARALLEL_LEVEL
# overrides that).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
bash "$root/scripts/build.sh" sanitize
cd "$root"
jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
exec xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" bash -c '
  status=0
  for dir in build build-asan; do
    echo "== Tests of $dir"
    ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$1" || status=1
  done
  exit $status' bash "$jobs"
