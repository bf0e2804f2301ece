#!/usr/bin/env bash
# The test command compares the program's settings in its own prefix before and after the tests
# (program-settings.sh). A value the program wrote just before is in the registry its Wine keeps in
# memory until its wineserver ends: read earlier, the file still holds the old settings, and a run
# closed just before the tests raises a false alarm. This check writes a value under the program's
# key in the tests' prefix (never the program's), and reads the settings at once: they must
# already differ from those before.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$ROOT/scripts/program-settings.sh"
use_tests_prefix
if [ ! -f "$WINEPREFIX/user.reg" ]; then
  echo "check-settings-read: no tests' prefix yet ($WINEPREFIX); run scripts/setup.sh first" >&2
  exit 1
fi
key='HKCU\Software\Halvar\Settings read check'
before=$(program_settings "$WINEPREFIX")
wine reg add "$key" /v written /d "$$-$RANDOM" /f >/dev/null 2>&1
after=$(program_settings "$WINEPREFIX")
wine reg delete "$key" /f >/dev/null 2>&1 || true
WINEPREFIX="$WINEPREFIX" timeout 60 wineserver -w 2>/dev/null || true
if [ "$after" = "$before" ]; then
  echo "check-settings-read: a value written under the program's key was not in the settings read just after" >&2
  exit 1
fi
echo "check-settings-read: the settings are read once Wine has written them out"
