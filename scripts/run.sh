#!/usr/bin/env bash
# Sets up, builds and starts the program under Wine on the simulated engine's built-in disk set.
# Without a display it starts Xvfb, waits for the main window and saves a screenshot to
# build/screenshot.png, then closes the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/setup.sh"

# The most complete program that exists, first match wins.
CANDIDATES=(HalvarCalder.exe diskmap_demo.exe framework_demo.exe)
program=""
for c in "${CANDIDATES[@]}"; do
  if [ -f "$BUILD_DIR/bin/$c" ]; then program="$BUILD_DIR/bin/$c"; break; fi
done
if [ -z "$program" ]; then
  echo "run: no program has been built yet" >&2
  exit 1
fi
echo "run: starting $(basename "$program")"

headless=0
[ -z "${DISPLAY:-}" ] && headless=1
source "$ROOT/scripts/xvfb.sh"
trap stop_session EXIT
start_session

cd "$BUILD_DIR/bin"
if [ "$headless" = 0 ]; then
  wine "$program" "$@"
  exit $?
fi
wine "$program" "$@" &
pid=$!
sleep "${SCREENSHOT_DELAY:-8}"
import -window root "$BUILD_DIR/screenshot.png"
echo "run: screenshot of the program written to $BUILD_DIR/screenshot.png"
kill "$pid" 2>/dev/null || true
