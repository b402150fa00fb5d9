#!/usr/bin/env bash
# The browser test: headless Chromium plays the page built in WEB_DIR.
#   tools/web/test.sh WEB_DIR OUT_DIR     (screenshots and figures land in OUT_DIR)
# The DevTools driver (puppeteer-core, which uses the installed chromium and
# downloads no browser) is installed once into build/web-cache/node.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
node_dir="$root/build/web-cache/node"
driver_version=22.15.0
if [[ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ]] ||
   ! grep -qF "\"version\": \"$driver_version\"" "$node_dir/node_modules/puppeteer-core/package.json"; then
  command -v npm >/dev/null || { echo "web test: npm is missing (Debian package npm)"; exit 1; }
  mkdir -p "$node_dir"
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$node_dir" --no-audit --no-fund --silent "puppeteer-core@$driver_version"
fi
NODE_PATH="$node_dir/node_modules" exec node "$root/tests/web/browser_test.mjs" "$1" "$2"
