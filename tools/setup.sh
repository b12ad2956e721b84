#!/bin/sh
# Installs the missing Debian packages, then configures and builds into build/.
#   tools/setup.sh play    what playing needs; builds only the game (used by ./play)
#   tools/setup.sh tests   also what the tests need; builds everything (used by ./run-tests)
# BUILD_DIR (default build) and JOBS (default: every core) change where and how wide.
set -eu
cd "$(dirname "$0")/.."

mode="${1:-play}"

# The compiler, the libraries the game links and the fonts the picture tool draws with.
PLAY_PACKAGES="build-essential cmake pkg-config
libsdl2-dev libfreetype-dev libpng-dev
fonts-spleen fonts-dejavu-core"
# The tests, the benchmarks, the checks of the sources and the package.
TEST_PACKAGES="git libsdl2-image-dev
googletest libgtest-dev libgmock-dev libbenchmark-dev
clang libclang-rt-14-dev clang-format shellcheck
xvfb xauth xdotool x11-apps x11-utils imagemagick netpbm
desktop-file-utils dpkg-dev lintian man-db"

case $mode in
  play) packages=$PLAY_PACKAGES ;;
  tests) packages="$PLAY_PACKAGES $TEST_PACKAGES" ;;
  *)
    echo "usage: tools/setup.sh [play|tests]" >&2
    exit 2
    ;;
esac

missing=""
for p in $packages; do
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

build="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
if [ "$mode" = tests ]; then
  # shellcheck disable=SC2086 # CMAKE_EXTRA may hold several options, split on purpose
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DQUILL_TESTS=ON -DQUILL_BENCH=ON \
    ${CMAKE_EXTRA:-} >/dev/null
  cmake --build "$build" -j"$jobs"
else
  # A build directory made by ./run-tests keeps its tests; a new one leaves them out, as
  # their packages may be missing.
  if [ -f "$build/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" ${CMAKE_EXTRA:-} >/dev/null
  else
    # shellcheck disable=SC2086
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DQUILL_TESTS=OFF -DQUILL_BENCH=OFF \
      ${CMAKE_EXTRA:-} >/dev/null
  fi
  cmake --build "$build" --target game -j"$jobs"
fi
