#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and builds the game,
# its tools and the game folder into build/ (or $TORT_BUILD_DIR). Warnings are errors in
# every build, so the README's two commands share one configuration and the second one
# rebuilds nothing the first has built.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev libfreetype-dev zlib1g-dev libdeflate-dev libssl-dev libvorbis-dev
  libgtest-dev clang libclang-rt-14-dev libfluidsynth-dev timgm6mb-soundfont
  fonts-paratype fonts-comfortaa fonts-dejavu-core fonts-noto-color-emoji
  libx11-dev xvfb xdotool
  desktop-file-utils appstream)

source tools/packages.sh
need_packages "${PACKAGES[@]}"

BUILD_DIR="${TORT_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${TORT_BUILD_TYPE:-RelWithDebInfo}" -DTORT_WERROR=ON ${TORT_CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"$(nproc)"
