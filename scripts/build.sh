#!/usr/bin/env bash
# Configures and builds one configuration of the project:
#   scripts/build.sh            build/: everything (game, tools, tests, benchmarks)
#   scripts/build.sh game       build/: only the game and the data its tools generate
#   scripts/build.sh sanitize   build-asan/: unoptimised, with AddressSanitizer and
#                               UndefinedBehaviorSanitizer; everything but the benchmarks
# ccache is shared between checkouts: paths are rewritten relative to the checkout.
# CMAKE_BUILD_PARALLEL_LEVEL limits the number of jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

mode="${1:-all}"
targets=()
case "$mode" in
  all)
    dir=build
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    ;;
  game)
    dir=build
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    targets=(--target game)
    ;;
  sanitize)
    dir=build-asan
    options=(-DCMAKE_BUILD_TYPE=Debug -DTORVELLAN_SANITIZE=ON -DTORVELLAN_BUILD_BENCH=OFF)
    ;;
  *)
    echo "usage: $0 [all|game|sanitize]" >&2
    exit 2
    ;;
esac

if [ ! -f "$dir/build.ninja" ]; then
  cmake -G Ninja -S . -B "$dir" "${options[@]}"
fi
cmake --build "$dir" "${targets[@]}"
