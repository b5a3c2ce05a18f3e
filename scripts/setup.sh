#!/usr/bin/env bash
# Installs everything the three builds and the tests need on a Debian 12 machine.
# Idempotent: when everything is already there it does nothing and prints nothing.
# Usage: scripts/setup.sh [--bench] [BUILD_ROOT]   (BUILD_ROOT defaults to ./build)
# --bench also installs what only the benchmarks use (the solver of the placement benchmark).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
bench=0
if [ "${1:-}" = --bench ]; then bench=1; shift; fi
build_root=${1:-$top/build}
deps=$build_root/deps
stamp_version=3

packages=(
  build-essential cmake ninja-build ccache pkg-config dpkg-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  gcc-mingw-w64-x86-64-posix gcc-mingw-w64-i686-posix
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  libz-mingw-w64-dev
  wine64 xvfb openbox x11-utils x11-apps imagemagick poppler-utils
  zlib1g-dev libminizip-dev libhpdf-dev nlohmann-json3-dev
  googletest libgtest-dev libbenchmark-dev valgrind
  python3-fonttools
)
if [ $bench = 1 ]; then packages+=(coinor-cbc); fi

log() { echo "setup: $*" >&2; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

# apt-get, one at a time: two set-ups started together (two clones tested side by side) take
# turns on a lock of their own, and a lock held by another package tool is waited for, up to
# ten minutes, instead of failing the run.
apt_run() {
  local err tries=0
  err=$(mktemp)
  while :; do
    if as_root env DEBIAN_FRONTEND=noninteractive flock /tmp/karv-setup-apt.lock \
      apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$err"; then
      rm -f "$err"
      return 0
    fi
    if grep -qiE 'could not get lock|unable to lock' "$err" && [ $tries -lt 120 ]; then
      tries=$((tries + 1))
      [ $tries = 1 ] && log "waiting for another package tool to finish"
      sleep 5
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    return 1
  done
}

apt_updated=0
apt_update() {
  [ $apt_updated = 1 ] && return 0
  log "apt-get update"
  apt_run update -qq >/dev/null
  apt_updated=1
}

# The source packages of minizip and libharu are fetched with apt-get source,
# which needs a deb-src entry beside the machine's deb entry.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  log "adding deb-src entries"
  local out=/etc/apt/sources.list.d/karv-deb-src.sources
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # The machine's Debian archives, once more as deb-src.
    grep -q 'debian' "$f" || continue
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    [ -s "$tmp.list" ] && as_root cp "$tmp.list" /etc/apt/sources.list.d/karv-deb-src.list
    rm -f "$tmp.list"
  fi
  [ -s "$tmp" ] && as_root cp "$tmp" "$out"
  rm -f "$tmp"
  apt_updated=0
}

if [ ${#missing[@]} -gt 0 ]; then
  apt_update
  log "installing ${missing[*]}"
  apt_run install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Cross-built static minizip and libharu for both mingw targets, into the build folder.
cross_build() {
  local arch=$1 triple prefix
  case $arch in
    win64) triple=x86_64-w64-mingw32 ;;
    win32) triple=i686-w64-mingw32 ;;
  esac
  prefix=$deps/$arch
  if [ -f "$prefix/.stamp-$stamp_version" ]; then return 0; fi
  log "cross-building minizip and libharu for $arch"
  mkdir -p "$prefix/include" "$prefix/lib" "$deps/src"
  (
    cd "$deps/src"
    if ! ls minizip_*.orig.tar.* >/dev/null 2>&1 || ! ls libharu_*.orig.tar.* >/dev/null 2>&1; then
      ensure_deb_src
      apt_update
      # Only the upstream tarballs are used; a missing Debian patch archive does not matter.
      apt-get source -qq --download-only minizip libharu >/dev/null 2>&1 || true
    fi
    ls minizip_*.orig.tar.* >/dev/null 2>&1 || { log "cannot fetch the minizip source package"; exit 1; }
    ls libharu_*.orig.tar.* >/dev/null 2>&1 || { log "cannot fetch the libharu source package"; exit 1; }
    rm -rf minizip libharu && mkdir -p minizip libharu
    tar -xf minizip_*.orig.tar.* -C minizip
    tar -xf libharu_*.orig.tar.* -C libharu
  )
  local mz hp
  mz=$(dirname "$(find "$deps/src/minizip" -name zip.c | head -n 1)")
  hp=$(dirname "$(find "$deps/src/libharu" -maxdepth 2 -name CMakeLists.txt | head -n 1)")
  local cc=$triple-gcc-posix
  local zinc=/usr/$triple/include zlib=/usr/$triple/lib/libz.a
  # minizip: the few sources of the zip and unzip API.
  local obj=$deps/obj-minizip-$arch
  rm -rf "$obj"; mkdir -p "$obj"
  local mzsrc=$mz
  for f in ioapi zip unzip iowin32; do
    [ -f "$mzsrc/$f.c" ] || continue
    $cc -O2 -I"$zinc" -I"$mzsrc" -c "$mzsrc/$f.c" -o "$obj/$f.o" 2>>"$deps/build-$arch.log"
  done
  $triple-ar rcs "$prefix/lib/libminizip.a" "$obj"/*.o
  mkdir -p "$prefix/include/minizip"
  cp "$mzsrc"/{ioapi,zip,unzip,iowin32}.h "$prefix/include/minizip/" 2>/dev/null || cp "$mzsrc"/{ioapi,zip,unzip}.h "$prefix/include/minizip/"
  # libharu through its own CMake, static, without PNG.
  local hb=$deps/obj-libharu-$arch
  rm -rf "$hb"; mkdir -p "$hb"
  cmake -S "$hp" -B "$hb" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_C_COMPILER=$triple-gcc-posix \
    -DCMAKE_RC_COMPILER=$triple-windres \
    -DCMAKE_FIND_ROOT_PATH=/usr/$triple \
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DLIBHPDF_SHARED=OFF -DLIBHPDF_STATIC=ON -DLIBHPDF_EXAMPLES=OFF \
    -DLIBHPDF_ENABLE_EXCEPTIONS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
    -DZLIB_INCLUDE_DIR="$zinc" -DZLIB_LIBRARY="$zlib" \
    -DCMAKE_INSTALL_PREFIX="$prefix" >>"$deps/build-$arch.log" 2>&1
  cmake --build "$hb" >>"$deps/build-$arch.log" 2>&1
  cmake --install "$hb" >>"$deps/build-$arch.log" 2>&1
  # Some releases install the library as libhpdfs.a; give it one name.
  if [ ! -f "$prefix/lib/libhpdf.a" ]; then
    for a in "$prefix"/lib/libhpdf*.a; do cp "$a" "$prefix/lib/libhpdf.a"; break; done
  fi
  touch "$prefix/.stamp-$stamp_version"
}

cross_build win64
cross_build win32
