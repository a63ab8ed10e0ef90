#!/usr/bin/env bash
# Writes tests/Game/Generation/GenerationGoldens.txt again: the fingerprints of the golden
# areas for their golden seeds, as areagen prints them after every generation step and
# once the area is populated. Build
# first (scripts/build.sh). A changed fingerprint is reviewed with areagen's picture of
# the area before it is committed; the fingerprints hold for one toolchain and C math
# library.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tool="$root/build/tools/areagen/areagen"
out="$root/tests/Game/Generation/GenerationGoldens.txt"
[ -x "$tool" ] || { echo "build areagen first: $tool" >&2; exit 1; }

areas=(../Data/Areas/Tests/GoldenDefaultArea.lua ../Data/Areas/Tests/GoldenTwoFieldArea.lua
       ../Data/Areas/Tests/GoldenDungeonArea.lua ../Data/Areas/Tests/GoldenBuildingArea.lua
       ../Data/Areas/Tests/GoldenDreadnoughtArea.lua)
seeds=(1 2 3)

pictures="$(mktemp -d)"
{
  echo "# Fingerprints of the golden areas after every generation step and once populated:"
  echo "# area, seed, step (its number, or populated), cells, objects (areagen's lines)."
  echo "# Written by scripts/regen-generation-goldens.sh."
  cd "$root/bin"
  for area in "${areas[@]}"; do
    for seed in "${seeds[@]}"; do
      "$tool" --area "$area" --seed "$seed" --out "$pictures/$(basename "$area" .lua)-$seed.png" |
        awk -v area="$area" -v seed="$seed" '
          $1 == "step" { print area, seed, $2, $5, $7 }
          $1 == "populated" { print area, seed, "populated", $3, $5 }'
    done
  done
} > "$out.new"
mv "$out.new" "$out"
echo "wrote $out; pictures in $pictures"
