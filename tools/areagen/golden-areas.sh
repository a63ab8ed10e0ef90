#!/usr/bin/env bash
# Generates the golden areas for three seeds each with areagen and prints, for every run,
# the fingerprints of the finished area: the cells and objects after the last generation
# step and after population. The pictures go beside them, so that a changed golden can be
# reviewed by eye before it is taken:
#
#   tools/areagen/golden-areas.sh [build folder] [picture folder]
#
# The build folder defaults to build/, the pictures to <build>/Testing/GoldenAreas/. The
# fingerprints hold for one toolchain and C math library.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
pictures="${2:-$build/Testing/GoldenAreas}"
mkdir -p "$pictures"
pictures="$(cd "$pictures" && pwd)"

areas=(Tests/GoldenDefaultArea Tests/GoldenTwoFieldArea)
seeds=(1 2 3)

# A throw-away application-data folder: the tool's error log stays out of the user's.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cd "$root/bin" 2>/dev/null || { mkdir -p "$root/bin" && cd "$root/bin"; }
printf '%-28s %5s %-16s %-16s %-16s %-16s\n' area seed generated-cells generated-objects populated-cells populated-objects
for area in "${areas[@]}"; do
  name="$(basename "$area")"
  for seed in "${seeds[@]}"; do
    out="$(XDG_DATA_HOME="$scratch" HOME="$scratch" "$build/tools/areagen/areagen" \
           --area "../Data/Areas/$area.lua" --seed "$seed" --out "$pictures/$name-$seed.png")"
    last="$(grep '^step 13 ' <<<"$out")"
    populated="$(grep '^populated ' <<<"$out")"
    printf '%-28s %5s %-16s %-16s %-16s %-16s\n' "$name" "$seed" \
      "$(awk '{print $5}' <<<"$last")" "$(awk '{print $7}' <<<"$last")" \
      "$(awk '{print $3}' <<<"$populated")" "$(awk '{print $5}' <<<"$populated")"
  done
done
echo "pictures in $pictures"
