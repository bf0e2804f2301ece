#!/usr/bin/env bash
# Runs a Windows executable under the tests' Wine prefix (used by CTest as the emulator).
# The build's toolchain file passes its target first, so the loader and prefix match the build.
case "${1:-}" in
  i686|x86_64) export TARGET_ARCH="$1"; shift ;;
esac
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
use_tests_prefix
exe="$1"; shift
exec "$WINE_LOADER" "$exe" "$@"
