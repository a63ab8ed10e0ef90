#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  clang
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  liblua5.1-0-dev
  zlib1g-dev
  libxml2-dev
  libsdl2-dev
  libglew-dev libgl1-mesa-dri libgl-dev mesa-utils
  libopenal-dev libsndfile1-dev
  libfreetype-dev fonts-dejavu-core
  xvfb xauth x11-utils imagemagick
  dpkg-dev patch
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
