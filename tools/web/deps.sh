#!/usr/bin/env bash
# Builds the C libraries the web build links (SDL2, SDL2_mixer, Bullet,
# FreeType, SQLite) with emscripten from Debian's source packages, once, into
# PREFIX. Each library leaves a stamp file; a later run skips what is built.
#   tools/web/deps.sh BUILD_DIR      (libraries land in BUILD_DIR/deps/prefix)
# Emscripten's own ports download at build time, which a machine without
# outside access cannot do, hence the source packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(mkdir -p "$1" && cd "$1" && pwd)"
deps="$build/deps"
src="$deps/src"
prefix="$deps/prefix"
jobs="${BRICKMILL_JOBS:-$(nproc)}"
mkdir -p "$src" "$prefix"
source "$root/tools/web/emscripten_env.sh"
source "$root/tools/deb_src_lines.sh"

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

# Source lines for the suites the binary packages come from, written once.
add_source_lines() {
  [[ -f "$brickmill_deb_src_list" ]] && return
  echo "deps: adding deb-src lines for Debian's source packages"
  brickmill_deb_src_lines "$sudo"
  $sudo apt-get update -qq
}

# fetch PACKAGE: unpacks Debian's source package into $src/PACKAGE (once).
fetch() {
  local pkg="$1"
  [[ -d "$src/$pkg" ]] && return
  add_source_lines
  local tmp="$src/.fetch-$pkg"
  rm -rf "$tmp" && mkdir -p "$tmp"
  (cd "$tmp" && apt-get source -qq --download-only "$pkg" >/dev/null && dpkg-source -x ./*.dsc unpacked >/dev/null)
  mv "$tmp/unpacked" "$src/$pkg"
  rm -rf "$tmp"
}

# Size before speed for the download; the libraries' hot paths (physics) are
# still optimised.
cflags="-O2"

# built NAME: true when NAME's stamp is there; the stamp records the options,
# so a changed recipe builds again.
built() { [[ -f "$prefix/.built-$1" && "$(cat "$prefix/.built-$1")" == "$2" ]]; }
stamp() { echo "$2" >"$prefix/.built-$1"; }

# compile_lib NAME RECIPE FLAGS... -- SOURCES...: compiles the sources
# $jobs at a time into PREFIX/lib/libNAME.a, once per recipe. Configure
# scripts under emscripten run the compiler for every check (minutes for
# SDL); these libraries ship their own settings for a browser build instead.
compile_lib() {
  local name="$1" recipe="$2"
  shift 2
  local flags=()
  while [[ "$1" != "--" ]]; do flags+=("$1"); shift; done
  shift
  built "$name" "$recipe" && return 0
  echo "deps: building $name ($# files)"
  local work="$deps/build-$name"
  rm -rf "$work" && mkdir -p "$work" "$prefix/lib"
  local i=0
  for file in "$@"; do
    echo "$file $work/$i.o"
    i=$((i + 1))
  done | BRICKMILL_CFLAGS="${flags[*]}" xargs -P "$jobs" -n 2 sh -c 'emcc $BRICKMILL_CFLAGS -c "$0" -o "$1"' \
    2>"$work.log" || { tail -30 "$work.log"; exit 1; }
  local objects
  objects=("$work"/*.o)
  [[ ${#objects[@]} -eq $# ]] || { echo "deps: $name: some files did not compile"; tail -30 "$work.log"; exit 1; }
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
  rm -rf "$work"
  stamp "$name" "$recipe"
}

# SDL2 with its own browser settings (SDL_config_emscripten.h): video on
# WebGL, events, audio, game controllers, timers; threads are off there.
fetch libsdl2
sdl="$src/libsdl2/src"
sdl_files=()
for dir in "" atomic audio audio/emscripten audio/dummy audio/disk cpuinfo events file filesystem/emscripten \
           haptic haptic/dummy hidapi joystick joystick/emscripten loadso/dlopen locale locale/emscripten misc \
           misc/emscripten power power/emscripten render render/opengles2 render/software sensor sensor/dummy \
           stdlib thread thread/generic timer timer/unix video video/emscripten video/yuv2rgb libm; do
  for file in "$sdl/$dir"/*.c; do [[ -f "$file" ]] && sdl_files+=("$file"); done
done
compile_lib SDL2 "$cflags sdl2-config-emscripten" $cflags -I"$src/libsdl2/include" -- "${sdl_files[@]}"
mkdir -p "$prefix/include/SDL2" && cp "$src/libsdl2/include/"*.h "$prefix/include/SDL2/"

# SDL2_mixer reads the game's WAVE sounds and music only.
fetch libsdl2-mixer
mixer="$src/libsdl2-mixer"
compile_lib SDL2_mixer "$cflags wav" $cflags -DMUSIC_WAV -I"$prefix/include/SDL2" -I"$mixer/include" \
  -I"$mixer/src" -I"$mixer/src/codecs" -- "$mixer/src/"*.c "$mixer/src/codecs/"*.c
cp "$mixer/include/SDL_mixer.h" "$prefix/include/SDL2/"

# FreeType with the font formats the game reads (OpenType/CFF and TrueType)
# and the smooth renderer; no compressed fonts, hinting modules or PNG.
fetch freetype
ft="$src/freetype"
mkdir -p "$prefix/include/freetype-web"
sed -e 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* no zlib */|' -e 's|^#define FT_CONFIG_OPTION_USE_LZW|/* no lzw */|' \
  "$ft/include/freetype/config/ftoption.h" >"$prefix/include/freetype-web/brickmill_ftoption.h"
cat >"$prefix/include/freetype-web/brickmill_ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
ft_files=("$ft/src/base/"{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftglyph,ftbitmap,ftstroke,ftmm}.c
          "$ft/src/"{sfnt/sfnt,truetype/truetype,cff/cff,psaux/psaux,pshinter/pshinter,psnames/psnames,smooth/smooth}.c)
compile_lib freetype "$cflags tt-cff-smooth" $cflags -DFT2_BUILD_LIBRARY -I"$ft/include" \
  -I"$prefix/include/freetype-web" '-DFT_CONFIG_OPTIONS_H=<brickmill_ftoption.h>' \
  '-DFT_CONFIG_MODULES_H=<brickmill_ftmodule.h>' -- "${ft_files[@]}"
mkdir -p "$prefix/include/freetype2" && cp -r "$ft/include/"* "$prefix/include/freetype2/"
cp "$prefix/include/freetype-web/"*.h "$prefix/include/freetype2/"

# Bullet: the rigid-body libraries only (math, collision, dynamics), each
# from its single-file build.
fetch bullet
bullet_recipe="$cflags LinearMath BulletCollision BulletDynamics"
if ! built bullet "$bullet_recipe"; then
  echo "deps: building bullet"
  work="$deps/build-bullet"
  rm -rf "$work" && mkdir -p "$work" "$prefix/lib" "$prefix/include/bullet"
  pids=()
  for part in LinearMath BulletCollision BulletDynamics; do
    case "$part" in
      LinearMath) unit=btLinearMathAll.cpp ;;
      BulletCollision) unit=btBulletCollisionAll.cpp ;;
      BulletDynamics) unit=btBulletDynamicsAll.cpp ;;
    esac
    em++ $cflags -I"$src/bullet/src" -c "$src/bullet/src/$unit" -o "$work/$part.o" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  for part in LinearMath BulletCollision BulletDynamics; do
    emar rcs "$prefix/lib/lib$part.a" "$work/$part.o"
  done
  (cd "$src/bullet/src" && find LinearMath BulletCollision BulletDynamics btBulletCollisionCommon.h \
    btBulletDynamicsCommon.h -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  rm -rf "$work"
  stamp bullet "$bullet_recipe"
fi

# SQLite: the single-file source is generated by its own (native) build
# tools, then compiled for the browser. The browser build keeps no
# write-ahead log (it needs shared memory) and loads no extensions.
fetch sqlite3
sqlite_recipe="$cflags -DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0"
if ! built sqlite "$sqlite_recipe"; then
  echo "deps: building sqlite"
  work="$deps/build-sqlite"
  rm -rf "$work" && mkdir -p "$work" "$prefix/lib" "$prefix/include"
  (cd "$work" && "$src/sqlite3/configure" --disable-tcl >"$work.log" 2>&1 && make sqlite3.c >>"$work.log" 2>&1) \
    || { tail -30 "$work.log"; exit 1; }
  emcc $sqlite_recipe -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$prefix/include/"
  rm -rf "$work"
  stamp sqlite "$sqlite_recipe"
fi
# Header-only libraries come from their Debian packages; linked in one by
# one, since the whole of /usr/include would hide emscripten's own C library.
for dir in nlohmann glm CLI stb; do ln -sfn "/usr/include/$dir" "$prefix/include/$dir"; done
echo "deps: libraries ready in $prefix"
