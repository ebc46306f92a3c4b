#!/usr/bin/env bash
# Snapfit in a phone's browser (WebAssembly).
#   scripts/web.sh build   build the page into build-web/site/
#   scripts/web.sh serve   build, then serve it on 127.0.0.1 and print the address
#   scripts/web.sh test    build, then play it by touch in headless Chromium (tests/web/)
#   scripts/web.sh bench   build, then print first-frame time and download size
#   scripts/web.sh deps    only the libraries' prefix (prints where it is)
#
# Debian's emscripten compiles the game. SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and FreeType
# come from Debian's source packages, built once with emscripten into a prefix cached
# outside the clone (keyed by their versions), so a rerun only builds the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmd="${1:-build}"
cache="${XDG_CACHE_HOME:-${HOME:-$(echo ~)}/.cache}/snapfit-web"
build="$root/build-web"
site="$build/site"
jobs="${SNAPFIT_WEB_JOBS:-$(nproc)}"
# Bump when the way the dependencies are built changes, so old prefixes are not reused.
recipe=3

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export NODE_PATH=/usr/share/nodejs # Debian's emscripten finds its node modules here

say() { echo "web: $*" >&2; }

install_packages() {
  local want=(emscripten chromium nodejs npm dpkg-dev cmake ninja-build ccache python3 python3-fonttools fonts-noto-core
    librsvg2-bin vorbis-tools libglm-dev nlohmann-json3-dev libtweeny-dev libcli11-dev) missing=()
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # node from another repository may already provide npm
  if [[ " ${missing[*]} " == *" npm "* ]] && command -v npm >/dev/null; then
    missing=("${missing[@]/npm/}")
  fi
  if [[ " ${missing[*]} " == *" nodejs "* ]] && command -v node >/dev/null; then
    missing=("${missing[@]/nodejs/}")
  fi
  local left=()
  for p in "${missing[@]}"; do [ -n "$p" ] && left+=("$p"); done
  [ ${#left[@]} -eq 0 ] && return 0
  say "installing ${left[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${left[@]}"
}

# apt-get source needs a deb-src line for the mirror the machine already uses.
enable_sources() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return 0; fi
  local src=/etc/apt/sources.list.d/snapfit-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/snapfit-src.list >/dev/null
  fi
  $sudo apt-get update
}

srcpkgs=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)

source_versions() {
  local v
  for p in "${srcpkgs[@]}"; do
    v=$(apt-cache showsrc "$p" | awk '/^Version:/ {print $2; exit}')
    [ -n "$v" ] || { say "no source package for $p"; exit 1; }
    echo "$p=$v"
  done
}

# One dependency: configure with emcmake, build, install into the prefix.
em_cmake() {
  local name="$1" dir="$2"
  shift 2
  say "building $name"
  emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
}

build_deps() {
  enable_sources
  local versions key
  versions="$(source_versions) emcc=$(emcc -dumpversion) recipe=$recipe"
  key=$(echo "$versions" | sha256sum | cut -c1-16)
  prefix="$cache/deps-$key"
  if [ -f "$prefix/.complete" ]; then return 0; fi
  # Two runs on one machine share the cache: the second waits for the first's prefix.
  mkdir -p "$cache"
  exec 9>"$cache/deps-$key.lock"
  flock 9
  if [ -f "$prefix/.complete" ]; then return 0; fi
  say "building the browser's libraries once into $prefix ($(echo $versions))"
  work="$cache/work-$key"
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  (cd "$work" && apt-get source "${srcpkgs[@]}" >"$work/source.log" 2>&1) || { tail -20 "$work/source.log"; exit 1; }
  d() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

  # Threads off: the page runs on the browser's one thread (no shared-memory headers needed).
  em_cmake sdl2 "$(d libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_ATOMIC=OFF
  # No HarfBuzz: SDL2_ttf lays out the game's scripts without it.
  em_cmake freetype "$(d freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BROTLI=ON
  em_cmake sdl2-ttf "$(d libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
  # PNG through stb_image, SVG through the built-in rasteriser: no libpng or zlib to build.
  em_cmake sdl2-image "$(d libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BMP=ON
  # WAV and OGG (the bundled stb decoder) are all the game's sounds use.
  em_cmake sdl2-mixer "$(d libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OGG=ON -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_CMD=OFF

  echo "$versions" >"$prefix/.complete"
  rm -rf "$work"
  flock -u 9
}

build_game() {
  install_packages
  build_deps
  say "building the game"
  # ccache keeps a rerun from a fresh clone to a few minutes (the prefix is cached already).
  local launcher=()
  export CCACHE_BASEDIR="$root" # paths inside the clone hash alike wherever it is
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DSNAPFIT_TESTS=OFF \
    -DSNAPFIT_BENCH=OFF -DSNAPFIT_WEB_PREFIX="$prefix" "${launcher[@]}" >"$build/configure.log" 2>&1 ||
    { mkdir -p "$build"; tail -40 "$build/configure.log"; exit 1; }
  cmake --build "$build" -j "$jobs" --target snapfit_site
  say "page in $site"
}

case "$cmd" in
  deps) install_packages; build_deps; echo "$prefix" ;;
  build) mkdir -p "$build"; build_game ;;
  serve) mkdir -p "$build"; build_game; exec node "$root/tests/web/serve.mjs" "$site" "${2:-8080}" ;;
  test) mkdir -p "$build"; build_game; "$root/tests/web/run.sh" "$site" ;;
  bench) mkdir -p "$build"; build_game; "$root/tests/web/run.sh" "$site" --bench ;;
  *) echo "usage: scripts/web.sh build|serve [PORT]|test|bench|deps" >&2; exit 2 ;;
esac
