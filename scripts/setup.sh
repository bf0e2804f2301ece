#!/usr/bin/env bash
# Idempotent set-up: installs what the build needs (as root, on Debian bookworm),
# cross-builds libpng once, then configures and builds the project for this machine's target
# (see env.sh).
#   setup.sh                 the whole build of TARGET_ARCH, tests included, and its Wine prefix
#   setup.sh --i686-compile  the 32-bit program, its libraries and its tests compiled (not run),
#                            in their own folder (for machines whose tests run on the 64-bit
#                            build: what only the 32-bit compiler refuses shows there too)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

mode=full
[ "${1:-}" = --i686-compile ] && mode=i686-compile

PACKAGES=(
  cmake ninja-build make xz-utils dpkg-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  libz-mingw-w64-dev googletest clang-format
)
if [ "$mode" = full ]; then
  # xdotool types keys through the display itself, for the program tests of where its keys go.
  PACKAGES+=(fonts-wine xvfb xauth x11-apps imagemagick xdotool)
  if [ "$TARGET_ARCH" = i686 ]; then
    PACKAGES+=(wine wine32:i386)
  else
    PACKAGES+=(wine wine64
      g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
      binutils-mingw-w64-x86-64)
  fi
fi

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

apt_updated=0
apt_update_once() {
  if [ "$apt_updated" = 0 ]; then as_root apt-get update -q; apt_updated=1; fi
}

install_packages() {
  local missing=() p
  if [ "$mode" = full ] && [ "$TARGET_ARCH" = i686 ] &&
     ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
    apt_updated=0
  fi
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    apt_update_once
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# apt-get source needs deb-src entries for the same suites as the binary sources.
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return
  fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee /etc/apt/sources.list.d/project-deb-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/project-deb-src.list >/dev/null
  fi
  apt_updated=0
}

# build_libpng <arch> <build folder>
build_libpng() {
  local arch="$1" deps="$2/deps"
  [ -f "$deps/install/lib/libpng.a" ] && return
  ensure_deb_src
  apt_update_once
  rm -rf "$deps/src" "$deps/libpng-build"
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source --download-only --tar-only libpng1.6)
  local tarball
  tarball=$(ls "$deps"/src/libpng1.6_*.orig.tar.* | head -n 1)
  tar -xf "$tarball" -C "$deps/src"
  local srcdir
  srcdir=$(find "$deps/src" -maxdepth 1 -type d -name 'libpng-*' | head -n 1)
  cmake -S "$srcdir" -B "$deps/libpng-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/install" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR= >/dev/null
  cmake --build "$deps/libpng-build" >/dev/null
  cmake --install "$deps/libpng-build" >/dev/null
}

# init_wine_prefix, configure_wine_windows: for the prefix in WINEPREFIX.
init_wine_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return
  mkdir -p "$WINEPREFIX"
  echo "setup: creating Wine prefix $WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
}

# configure_and_build <arch> <build folder> <ON|OFF: tests> [target]
configure_and_build() {
  local arch="$1" dir="$2" tests="$3" target="${4:-all}"
  # Always configure: folders that gained a CMakeLists.txt are picked up only then.
  # A compiler cache, where the machine has one, shares objects between checkouts.
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$ROOT")}"
  fi
  cmake -S "$ROOT" -B "$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-$arch.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DPROJECT_TESTS="$tests" "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target "$target"
}

# Xvfb runs no window manager: Wine then draws window frames itself, and hiding or destroying
# a top-level window no longer waits for a manager that never answers (seconds per dialog).
# This is the one place the setting is written; it holds for every program of the prefix.
wine_windows_unmanaged() {
  awk '/^\[Software\\\\Wine\\\\X11 Driver\]/ { section = 1; next }
       /^\[/ { section = 0 }
       section && /^"Managed"="N"/ { found = 1 }
       END { exit !found }' "$WINEPREFIX/user.reg" 2>/dev/null
}
configure_wine_windows() {
  wine_windows_unmanaged && return
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  wineserver -w || true
}

install_packages
if [ "$mode" = i686-compile ]; then
  echo "setup: compiling the 32-bit program, its libraries and its tests in $BUILD_ROOT/i686"
  build_libpng i686 "$BUILD_ROOT/i686"
  configure_and_build i686 "$BUILD_ROOT/i686" ON
  exit 0
fi
echo "setup: building for $TARGET_ARCH: $TARGET_ARCH_REASON"
build_libpng "$TARGET_ARCH" "$BUILD_DIR"
# The program's prefix and the tests' (see env.sh).
for prefix in "$PROGRAM_WINEPREFIX" "$TESTS_WINEPREFIX"; do
  (
    export WINEPREFIX="$prefix"
    init_wine_prefix
    configure_wine_windows
  )
done
configure_and_build "$TARGET_ARCH" "$BUILD_DIR" ON
