#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine (with Xvfb when there is no display).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/setup.sh"
source "$ROOT/scripts/xvfb.sh"
trap stop_session EXIT
start_session
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 300 "$@"
