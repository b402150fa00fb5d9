# Shared by ./run and ./test: installs missing Debian packages, then configures
# and builds one build folder. Sourced, not executed.

brickmill_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# brickmill_install_packages [LIST]: the packages of LIST (by default
# tools/debian-packages.txt) that are not installed yet.
brickmill_install_packages() {
  local list="${1:-$brickmill_root/tools/debian-packages.txt}"
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$list"
  if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# brickmill_build DIR BUILD_TYPE [cmake options...]
brickmill_build() {
  local dir="$1" type="$2"
  shift 2
  cmake -S "$brickmill_root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

# The browser build is enabled by BRICKMILL_WEB=1 (./test) or ./run --web.
brickmill_web_enabled() { [[ "${BRICKMILL_WEB:-0}" == 1 ]]; }

# Installs the browser build's packages and builds build/web (the C
# libraries are built once and kept in build/web-cache).
brickmill_build_web() {
  brickmill_install_packages "$brickmill_root/tools/web/debian-packages.txt"
  # npm comes with some node builds; Debian's own node needs its npm package.
  if ! command -v npm >/dev/null; then
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
  fi
  "$brickmill_root/tools/web/build.sh"
}
