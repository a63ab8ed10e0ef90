#!/usr/bin/env bash
# Writes tests/Game/Generation/GenerationGoldens.txt again: the fingerprints of the golden
# areas for their golden seeds, as areagen prints them once the area is populated. Build
# first (scripts/build.sh). A changed fingerprint is reviewed with areagen's picture of
# the area before it is committed; the fingerprints hold for one toolchain and C math
# library.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tool="$root/build/tools/areagen/areagen"
out="$root/tests/Game/Generation/GenerationGoldens.txt"
[ -x "$tool" ] || { echo "build areagen first: $tool" >&2; exit 1; }

areas=(../Data/Areas/Tests/GoldenDefaultArea.lua ../Data/Areas/Tests/GoldenTwoFieldArea.lua)
seeds=(1 2 3)

pictures="$(mktemp -d)"
{
  echo "# Fingerprints of the golden areas once generated and populated: area, seed, cells,"
  echo "# objects (areagen's \"populated\" line). Written by scripts/regen-generation-goldens.sh."
  cd "$root/bin"
  for area in "${areas[@]}"; do
    for seed in "${seeds[@]}"; do
      line="$("$tool" --area "$area" --seed "$seed" --out "$pictures/$(basename "$area" .lua)-$seed.png" | grep '^populated')"
      cells="$(echo "$line" | awk '{print $3}')"
      objects="$(echo "$line" | awk '{print $5}')"
      echo "$area $seed $cells $objects"
    done
  done
} > "$out.new"
mv "$out.new" "$out"
echo "wrote $out; pictures in $pictures"
