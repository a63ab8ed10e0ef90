#!/usr/bin/env bash
# Sets up the machine, builds the game (and the data its tools generate) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" game
cd "$root/bin"
exec ./Torvellan "$@"
