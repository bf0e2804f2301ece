# Shared settings for the build and Wine scripts. Sourced, not run.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The product is a 32-bit Windows program, and where this machine runs 32-bit Linux programs
# (32-bit Wine is one) the i686 build is the one built, tested and run. Some machines refuse
# them; there the same code is built for x86_64 and run under 64-bit Wine. The choice is made
# by running a 32-bit program, never guessed from the architecture name, because the same
# machine may allow or refuse them from one day to the next. TARGET_ARCH=i686 or
# TARGET_ARCH=x86_64 forces it.

# A 96-byte 32-bit x86 Linux program that only exits with status 42.
machine_runs_32bit_programs() {
  local probe status
  probe=$(mktemp) || return 1
  printf '\x7f\x45\x4c\x46\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' >"$probe"
  chmod +x "$probe"
  status=0
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  [ "$status" = 42 ]
}

if [ -z "${TARGET_ARCH:-}" ]; then
  if machine_runs_32bit_programs; then
    TARGET_ARCH=i686
    TARGET_ARCH_REASON="this machine runs 32-bit programs, so the 32-bit product is built and run"
  else
    TARGET_ARCH=x86_64
    TARGET_ARCH_REASON="this machine refuses 32-bit programs (32-bit Wine cannot start), so the 64-bit build is tested and run"
  fi
elif [ -z "${TARGET_ARCH_REASON:-}" ]; then
  TARGET_ARCH_REASON="forced by TARGET_ARCH"
fi
export TARGET_ARCH TARGET_ARCH_REASON

case "$TARGET_ARCH" in
  i686)
    export WINEARCH=win32
    WINE_LOADER=/usr/lib/wine/wine
    ;;
  x86_64)
    export WINEARCH=win64
    WINE_LOADER=/usr/lib/wine/wine64
    ;;
  *)
    echo "env: TARGET_ARCH must be i686 or x86_64, not '$TARGET_ARCH'" >&2
    return 1 2>/dev/null || exit 1
    ;;
esac
# Wine's own programs (wineboot, reg, taskkill) start through the same loader as ours.
export WINELOADER="$WINE_LOADER"

# Each build has its own folder, so switching never mixes objects, and two Wine prefixes: the
# program's, in which scripts/run.sh starts it and which keeps what its user keeps (the window's
# placement, the panes' layout and the bars, under the user's registry key), and the tests', in
# which the test command, CTest and every command that sources this file without choosing run.
# A test starts the program and sizes its panes: it does so where the user's settings are not.
BUILD_ROOT="$ROOT/build"
BUILD_DIR="${BUILD_DIR:-$BUILD_ROOT/$TARGET_ARCH}"
PROGRAM_WINEPREFIX="${PROGRAM_WINEPREFIX:-$BUILD_DIR/wineprefix}"
TESTS_WINEPREFIX="${TESTS_WINEPREFIX:-$BUILD_DIR/wineprefix-tests}"
export PROGRAM_WINEPREFIX TESTS_WINEPREFIX
# The tests' prefix whatever the caller's shell holds: a shell that chose the program's prefix
# (to start it by hand, say) and then runs a test executable must not run it there.
export WINEPREFIX="$TESTS_WINEPREFIX"
# The program's own run and the tests each take their prefix whatever the caller's shell chose.
use_program_prefix() { export WINEPREFIX="$PROGRAM_WINEPREFIX"; }
use_tests_prefix() { export WINEPREFIX="$TESTS_WINEPREFIX"; }
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko prompts when the prefix is created.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

wine() { "$WINE_LOADER" "$@"; }
