# Sourced by the scripts that build a library from Debian's own source
# package: writes deb-src lines for the suites the binary packages come from.
#   brickmill_deb_src_lines SUDO   (SUDO: "", "sudo" or "sudo -n")
brickmill_deb_src_list=/etc/apt/sources.list.d/brickmill-deb-src.sources

brickmill_deb_src_lines() {
  local sudo="$1" suites
  suites="$(grep -hE '^Suites:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d' ' -f2-)"
  [[ -z "$suites" ]] && suites="$(. /etc/os-release && echo "$VERSION_CODENAME ${VERSION_CODENAME}-updates")"
  $sudo tee "$brickmill_deb_src_list" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $(. /etc/os-release && echo "$VERSION_CODENAME")-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
}
