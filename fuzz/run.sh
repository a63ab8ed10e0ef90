#!/usr/bin/env bash
# Runs one fuzz target of build-fuzz/ (see fuzz/CMakeLists.txt for the build):
#
#   fuzz/run.sh <target> [seconds] [further libFuzzer options]
#
# The target starts from its committed seeds (fuzz/seeds/<target>) and, when there is one,
# uses its dictionary (fuzz/<target>.dict). New inputs go to build-fuzz/corpus/<target>,
# so the seeds stay as committed; crashes and other findings go to
# build-fuzz/findings/<target>/. The run stops after the given seconds (600 by default) and
# is limited to 2 GB of memory.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -lt 1 ]; then
  echo "usage: fuzz/run.sh <target> [seconds] [libFuzzer options...]" >&2
  exit 2
fi
target="$1"
seconds="${2:-600}"
shift $(( $# >= 2 ? 2 : 1 ))

program="$root/build-fuzz/fuzz/$target"
if [ ! -x "$program" ]; then
  echo "fuzz/run.sh: $program is not built" >&2
  exit 2
fi
corpus="$root/build-fuzz/corpus/$target"
findings="$root/build-fuzz/findings/$target"
mkdir -p "$corpus" "$findings"
options=(-max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$findings/")
if [ -f "$root/fuzz/$target.dict" ]; then
  options+=(-dict="$root/fuzz/$target.dict")
fi
seeds=()
if [ -d "$root/fuzz/seeds/$target" ]; then
  seeds+=("$root/fuzz/seeds/$target")
fi
exec "$program" "${options[@]}" "$@" "$corpus" "${seeds[@]}"
