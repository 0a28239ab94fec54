#!/usr/bin/env bash
# Builds the Debian package into build/ (or $TORT_BUILD_DIR): both editions, the desktop
# entry, the icons, the AppStream metadata with its store screenshots, the manual pages.
# CPack makes it from the install rules (tools/install/); dpkg-shlibdeps finds its library
# dependencies. Prints the package's name, size and relations.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
need_packages dpkg-dev file
bash tools/setup.sh
BUILD_DIR="${TORT_BUILD_DIR:-build}"
cmake --build "$BUILD_DIR" --target screenshots
rm -f "$BUILD_DIR"/tortivane_*.deb
# What the package holds is readable by everyone, whatever the caller's umask.
(umask 022 && cd "$BUILD_DIR" && cpack -G DEB --config CPackConfig.cmake >cpack.log 2>&1) ||
  { cat "$BUILD_DIR/cpack.log"; exit 1; }
deb=$(ls "$BUILD_DIR"/tortivane_*.deb)
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB; $(dpkg-deb -f "$deb" Installed-Size) KiB installed)"
dpkg-deb -f "$deb" Version Architecture Depends Recommends
