#!/usr/bin/env bash
# The tests run in a Wine prefix of their own (see env.sh): what the program keeps for its user
# (its window's placement, its panes' layout and its bars, under the user's registry key) lives in
# the prefix that scripts/run.sh starts it in, and a test that starts the program or sizes its
# panes must write elsewhere. This check asks each way of starting Wine which prefix it takes:
# the program's run, the test command and CTest's emulator, and the README's command for one
# test executable (env.sh sourced, nothing chosen), each from a clean shell and from one that holds
# the program's prefix. It fails when a test's prefix is the run's.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The prefix env.sh leaves after these commands, in a shell that chose none before, or in one that
# holds the prefix given second (a shell that started the program by hand in its own prefix).
prefix_after() {
  local held=()
  [ -n "${2:-}" ] && held=(WINEPREFIX="$2")
  env -u WINEPREFIX -u PROGRAM_WINEPREFIX -u TESTS_WINEPREFIX "${held[@]}" \
    bash -c 'source scripts/env.sh >/dev/null; '"$1"'; printf "%s\n" "$WINEPREFIX"'
}

# Each entry point's choice, named by the line of the script that makes it.
chosen_by() {
  local script=$1 call
  call=$(grep -Eo '^(use_program_prefix|use_tests_prefix)$' "$script" | head -n 1 || true)
  if [ -z "$call" ]; then
    echo "check-test-prefix: $script chooses no Wine prefix (use_program_prefix or use_tests_prefix)" >&2
    return 1
  fi
  printf '%s\n' "$call"
}

failed=0
run_call=$(chosen_by scripts/run.sh) || failed=1
test_call=$(chosen_by scripts/test.sh) || failed=1
emulator_call=$(chosen_by scripts/wine-run.sh) || failed=1
[ $failed -eq 0 ] || exit 1
run_prefix=$(prefix_after "$run_call")
for way in "scripts/test.sh:$test_call" "scripts/wine-run.sh:$emulator_call" "the README's test command:true"; do
  name=${way%%:*}
  for held in "" "$run_prefix"; do
    prefix=$(prefix_after "${way#*:}" "$held")
    if [ "$(realpath -m "$prefix")" = "$(realpath -m "$run_prefix")" ]; then
      from=${held:+", from a shell that holds WINEPREFIX=$held,"}
      echo "check-test-prefix: $name$from runs the tests in $prefix, the prefix in which scripts/run.sh starts the program" >&2
      failed=1
    fi
  done
done
[ $failed -eq 0 ] || exit 1
echo "check-test-prefix: the tests run in a Wine prefix apart from the program's ($run_prefix)"
