#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test (under a virtual display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
cd "$root"
jobs="$(nproc)"
exec xvfb-run -a -s "-screen 0 1600x1000x24" \
  ctest --test-dir build --output-on-failure --timeout 600 -j "$jobs"
