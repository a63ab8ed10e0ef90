#!/usr/bin/env bash
# Configures and builds one configuration of the project:
#   scripts/build.sh            build/: everything (game, tools, tests, benchmarks)
#   scripts/build.sh game       build/: only the game and the data its tools generate
#   scripts/build.sh sanitize   build-asan/: at -O1 with frame pointers,
#                               with AddressSanitizer and UndefinedBehaviorSanitizer;
#                               everything but the benchmarks. Compiled with clang when it
#                               is installed (it compiles this configuration in about half
#                               the time GCC takes).
# The compiler cache is shared between checkouts (CMakeLists.txt sets it up); CCACHE_DIR
# chooses another cache folder. CMAKE_BUILD_PARALLEL_LEVEL limits the number of jobs.
# Sources are compiled in batches (a unity build: cmake/TorvellanTargets.cmake), which
# takes a fraction of the time; TORVELLAN_UNITY_BUILD=OFF compiles each on its own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

mode="${1:-all}"
targets=()
compiler=""
compiler_id=""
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
    # (with its sanitizer runtimes, Debian's libclang-rt-dev: scripts/setup.sh installs both)
    probe="$(mktemp -d)"
    if command -v clang >/dev/null && command -v clang++ >/dev/null &&
       echo 'int main() { return 0; }' | clang++ -fsanitize=address,undefined -x c++ - -o "$probe/a.out" 2>/dev/null; then
      compiler=clang
      compiler_id=Clang
      options+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    fi
    rm -rf "$probe"
    ;;
  *)
    echo "usage: $0 [all|game|sanitize]" >&2
    exit 2
    ;;
esac

# A build folder configured with another compiler than the one wanted now starts afresh
# (CMake cannot change the compiler of a configured folder).
if [ -n "$compiler" ] && [ -f "$dir/CMakeCache.txt" ]; then
  configured="$(sed -n 's/^set(CMAKE_CXX_COMPILER_ID "\(.*\)")$/\1/p' "$dir"/CMakeFiles/*/CMakeCXXCompiler.cmake 2>/dev/null | awk 'NR == 1')"
  if [ "$configured" != "$compiler_id" ]; then
    echo "Configuring $dir afresh for $compiler (it was built with ${configured:-an unknown compiler})"
    rm -rf "$dir"
  fi
fi

options+=(-DTORVELLAN_UNITY_BUILD="${TORVELLAN_UNITY_BUILD:-ON}")
if [ ! -f "$dir/build.ninja" ] ||
   ! grep -qx "TORVELLAN_UNITY_BUILD:BOOL=${TORVELLAN_UNITY_BUILD:-ON}" "$dir/CMakeCache.txt"; then
  cmake -G Ninja -S . -B "$dir" "${options[@]}"
fi
cmake --build "$dir" "${targets[@]}"
