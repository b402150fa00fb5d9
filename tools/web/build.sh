#!/usr/bin/env bash
# Builds the browser version into build/web (index.html, brickmill.js,
# brickmill.wasm, brickmill.data). The C libraries are built once into
# build/web-cache/deps and kept; the game is built in build/web-cache/game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cache="$root/build/web-cache"
jobs="${BRICKMILL_JOBS:-$(nproc)}"
source "$root/tools/web/emscripten_env.sh"
BRICKMILL_JOBS="$jobs" "$root/tools/web/deps.sh" "$cache"
emcmake cmake -S "$root" -B "$cache/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DBRICKMILL_WEB_DEPS="$cache/deps/prefix" -DBRICKMILL_WEB_OUT="$root/build/web" >/dev/null
cmake --build "$cache/game" --parallel "$jobs"
echo "web: built $root/build/web"
