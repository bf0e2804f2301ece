#!/usr/bin/env bash
# Runs a Windows executable under the project's Wine prefix (used by CTest as the emulator).
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
exe="$1"; shift
exec wine "$exe" "$@"
