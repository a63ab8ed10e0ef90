#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git lld
  clang libclang-rt-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  liblua5.1-0-dev
  zlib1g-dev
  libxml2-dev
  libopenal-dev libsndfile1-dev
  libsdl2-dev libx11-dev
  libglew-dev libgl1-mesa-dri libgl-dev mesa-utils
  libfreetype-dev fonts-dejavu-core
  xvfb xauth x11-utils
  dpkg-dev patch
  python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Box2D is built from Debian's source package: source entries must exist for the same
# release as the binary ones. They are derived from the machine's own package sources.
need_src=0
if ! grep -rqsE '^Types:.*deb-src|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null; then
  need_src=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

if [ $need_src -eq 1 ]; then
  src_file=/etc/apt/sources.list.d/torvellan-src.sources
  if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
    sed -E 's/^Types:[[:space:]]*deb([[:space:]]|$)/Types: deb-src\1/' /etc/apt/sources.list.d/*.sources \
      | grep -v '^#' | $SUDO tee "$src_file" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^deb[[:space:]]/deb-src /p' /etc/apt/sources.list \
      | $SUDO tee /etc/apt/sources.list.d/torvellan-src.list >/dev/null
  fi
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
