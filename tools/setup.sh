#!/bin/sh
# Installs the Debian packages the build and the tests need (only the missing ones),
# then configures and builds into build/. Used by ./play and ./run-tests.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="build-essential cmake pkg-config git
libsdl2-dev libsdl2-image-dev libfreetype-dev libpng-dev
googletest libgtest-dev libgmock-dev libbenchmark-dev
clang libclang-rt-14-dev clang-format shellcheck
xvfb xauth xdotool x11-apps x11-utils imagemagick netpbm
desktop-file-utils dpkg-dev
fonts-spleen fonts-dejavu-core"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi

BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
# shellcheck disable=SC2086 # CMAKE_EXTRA may hold several options, split on purpose
cmake -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" ${CMAKE_EXTRA:-} >/dev/null
cmake --build build -j"$(nproc)"
