# Sourced by the web build scripts: puts Debian's emscripten in working order.
# Its JS optimiser loads acorn from Debian's node modules, which a node that is
# not Debian's own does not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's emscripten uses its prebuilt, frozen system-library cache.
export EM_FROZEN_CACHE="${EM_FROZEN_CACHE:-1}"
