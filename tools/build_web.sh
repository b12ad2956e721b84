#!/bin/sh
# Installs what the web page needs (Debian's emscripten; chromium and the test's npm
# packages with --test), then builds the page into build/web with emcmake. The native
# build in build/ is left alone.
set -eu
cd "$(dirname "$0")/.."

with_tests=0
[ "${1:-}" = "--test" ] && with_tests=1

PACKAGES="emscripten cmake make python3 nodejs"
[ "$with_tests" -eq 1 ] && PACKAGES="$PACKAGES chromium"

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

# Emscripten's tools are Python scripts: Debian's own python3 runs them even when
# another python3 comes first on the PATH.
export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"
# Its JavaScript optimiser needs acorn, which Debian keeps with its node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs}"

if [ "$with_tests" -eq 1 ] && [ ! -d tests/web/node_modules ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

# The pictures are drawn by the native picture tool into build/game: the native build is
# set up first when there is none (tools/setup.sh installs what it needs).
if [ ! -f build/CMakeCache.txt ]; then
  tools/setup.sh play
else
  cmake --build build -j"${JOBS:-6}" --target pictures game_files
fi

emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DQUILL_WEB=ON \
  -DQUILL_WERROR="${QUILL_WERROR:-ON}" -DQUILL_NATIVE_GAME_DIR="$PWD/build/game" \
  -DQUILL_PAGE_DIR="$PWD/build/web" >/dev/null
cmake --build build/web-cmake -j"${JOBS:-6}"
echo "The page is in build/web"
