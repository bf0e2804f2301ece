#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine (with Xvfb when there is no display).
# Where the tests run on the 64-bit build (see env.sh), the 32-bit program and its tests are
# compiled as well, so what ships, and what tests it where it runs, keeps building on every machine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/setup.sh"
# The lines a change writes follow .clang-format.
bash "$ROOT/scripts/check-format.sh"
# A test that moves the display's pointer or presses its keys is on its folder's serial list.
bash "$ROOT/scripts/check-serial-input.sh"
# Inside the disk map only the view's files name the view; rows reach the map through its host.
bash "$ROOT/scripts/check-diskview-host.sh"
# The tests run in a Wine prefix apart from the one the program's own run keeps its settings in.
bash "$ROOT/scripts/check-test-prefix.sh"
# The settings comparison reads a prefix once its Wine has written it out.
bash "$ROOT/scripts/check-settings-read.sh"
if [ "$TARGET_ARCH" != i686 ]; then
  bash "$ROOT/scripts/setup.sh" --i686-compile
  bash "$ROOT/scripts/check-registration.sh" "$BUILD_ROOT/i686"
fi
# What the libraries register by name must be in the program itself, not only in the tests.
bash "$ROOT/scripts/check-registration.sh" "$BUILD_DIR"
use_tests_prefix

# What the program keeps for its user in its own prefix, compared before and after the tests: no
# test may change it.
source "$ROOT/scripts/program-settings.sh"
settings_before=$(program_settings "$PROGRAM_WINEPREFIX")

source "$ROOT/scripts/xvfb.sh"
trap stop_session EXIT
start_session
status=0
(cd "$BUILD_DIR" && ctest --output-on-failure --timeout 600 "$@") || status=$?
# The tests' Wine ends and writes its registry out before the program's is read again.
stop_session
trap - EXIT
if [ "$(program_settings "$PROGRAM_WINEPREFIX")" != "$settings_before" ]; then
  echo "test: the tests changed the program's settings in its own Wine prefix $PROGRAM_WINEPREFIX" >&2
  status=1
fi
exit $status
