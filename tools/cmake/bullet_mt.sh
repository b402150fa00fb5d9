#!/usr/bin/env bash
# Builds Bullet's rigid-body libraries (LinearMath, BulletCollision,
# BulletDynamics) with thread support, from Debian's own source package of
# the installed libbullet-dev, into OUT/lib and OUT/include. Debian builds
# Bullet without it: its multithreaded world then runs every loop inline.
#   tools/cmake/bullet_mt.sh OUT
# Called by CMake at configure time. A finished build leaves a stamp and a
# failed one a note, so later configures return at once either way; remove
# OUT to try again. BRICKMILL_JOBS caps the compile's parallelism.
set -euo pipefail
out="$(mkdir -p "$1" && cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/../deb_src_lines.sh"
jobs="${BRICKMILL_JOBS:-$(nproc)}"
log="$out/build.log"
version="$(dpkg-query -W -f='${Version}' libbullet-dev 2>/dev/null || true)"
# What the stamp records: a changed recipe builds again.
recipe="bullet ${version:-any} -O2 BT_THREADSAFE=1 LinearMath BulletCollision BulletDynamics"
libs=(libBulletDynamics.a libBulletCollision.a libLinearMath.a)

have_libs() { for lib in "${libs[@]}"; do [[ -f "$out/lib/$lib" ]] || return 1; done; }
if [[ -f "$out/.built" && "$(cat "$out/.built")" == "$recipe" ]] && have_libs; then exit 0; fi
if [[ -f "$out/.failed" && "$(head -1 "$out/.failed")" == "$recipe" ]]; then
  echo "bullet: an earlier build failed: $(tail -1 "$out/.failed") (remove $out to try again)" >&2
  exit 1
fi

fail() {
  printf '%s\n%s\n' "$recipe" "$1" >"$out/.failed"
  echo "bullet: $1 (details in $log)" >&2
  exit 1
}

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  if sudo -n true 2>/dev/null; then sudo="sudo -n"; else sudo="no-root"; fi
fi

: >"$log"
work="$out/work"
rm -rf "$work" && mkdir -p "$work"

# Source lines for the suites the binary packages come from, unless apt
# already knows Bullet's source package.
if ! apt-cache showsrc bullet 2>>"$log" | grep -q '^Package: bullet'; then
  [[ "$sudo" == "no-root" ]] && fail "apt has no deb-src lines and adding them needs root"
  echo "bullet: adding deb-src lines for Debian's source packages" >&2
  brickmill_deb_src_lines "$sudo"
  $sudo apt-get update -qq >>"$log" 2>&1 || fail "apt-get update failed"
fi

echo "bullet: fetching Debian's source package ${version:+bullet=$version}" >&2
# The same version as the installed headers; any version if that one is gone.
(cd "$work" && { apt-get source -qq --download-only "bullet${version:+=$version}" >>"$log" 2>&1 ||
                 apt-get source -qq --download-only bullet >>"$log" 2>&1; }) || fail "could not fetch Bullet's source package"
(cd "$work" && dpkg-source -x ./bullet_*.dsc src >>"$log" 2>&1) || fail "could not unpack Bullet's source package"

echo "bullet: building LinearMath, BulletCollision and BulletDynamics with thread support ($jobs jobs)" >&2
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DBULLET2_MULTITHREADING=ON -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF >>"$log" 2>&1 || fail "Bullet's configure failed"
cmake --build "$work/build" --parallel "$jobs" --target LinearMath BulletCollision BulletDynamics >>"$log" 2>&1 ||
  fail "Bullet's compile failed"

rm -rf "$out/lib" "$out/include"
mkdir -p "$out/lib" "$out/include"
for lib in "${libs[@]}"; do find "$work/build/src" -name "$lib" -exec cp {} "$out/lib/" \;; done
have_libs || fail "Bullet's build left no libraries"
(cd "$work/src/src" && find LinearMath BulletCollision BulletDynamics btBulletCollisionCommon.h btBulletDynamicsCommon.h \
  -name '*.h' -exec cp --parents {} "$out/include/" \;)
rm -rf "$work" "$out/.failed"
echo "$recipe" >"$out/.built"
echo "bullet: built with thread support into $out" >&2
