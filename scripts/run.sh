#!/usr/bin/env bash
# Sets up, builds and starts the program under Wine on the simulated engine's built-in disk set.
# Without a display it starts Xvfb, waits until the program's window has painted, saves a
# screenshot to build/screenshot.png and closes the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/setup.sh"
# The program's own prefix: what the user set last time comes back, and no test wrote it.
use_program_prefix

# The programs the build makes, most complete first; the first one present is started.
CANDIDATES=(quon.exe diskmap_demo.exe)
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
# Screen contents as a checksum of the raw pixels.
screen_sum() { import -window root rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# Painted means: the screen differs from the empty one and two captures in a row agree.
PAINT_TIMEOUT_S="${PAINT_TIMEOUT_S:-60}"
empty=$(screen_sum)
wine "$program" "$@" &
pid=$!
previous=""
painted=0
deadline=$((SECONDS + PAINT_TIMEOUT_S))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
  sleep 0.5
  current=$(screen_sum)
  if [ "$current" != "$empty" ] && [ "$current" = "$previous" ]; then painted=1; break; fi
  previous="$current"
done
if [ "$painted" = 0 ]; then
  echo "run: $(basename "$program") showed nothing within $PAINT_TIMEOUT_S s" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
fi
import -window root "$BUILD_ROOT/screenshot.png"
echo "run: screenshot of the program written to $BUILD_ROOT/screenshot.png"
kill "$pid" 2>/dev/null || true
