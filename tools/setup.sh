# Shared by ./run and ./test: installs missing Debian packages, then configures
# and builds one build folder. Sourced, not executed.

brickmill_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

brickmill_install_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$brickmill_root/tools/debian-packages.txt"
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
