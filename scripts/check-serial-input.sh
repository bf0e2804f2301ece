#!/usr/bin/env bash
# A test that moves the display's own pointer or presses its keys (SendInput, SetCursorPos), or
# asks which window is in front or brings one there (GetForegroundWindow, SetForegroundWindow:
# another test's process may take the front), runs alone: its name is on the SERIAL list of its
# folder's project_test (see README). So does a test that calls a helper doing so, of tests/support
# or of a source file of a test folder that defines no test (a fixture's own, such as
# MainWindowFixture.cpp): the helpers' calls are followed. This check
# fails for every such call in a test file outside tests/support that no serial entry covers: a
# call inside a test's body needs that test (or its whole suite, "Suite.*") on the list; a call in
# a helper outside any test body needs at least one test of the file on it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The calls that reach the display's own input or front window, as an extended regular expression.
input_calls_pattern='SendInput|SetCursorPos|GetForegroundWindow|SetForegroundWindow'

# The files whose helpers are followed: tests/support, and the source files of the test folders
# that define no test.
helper_files() {
  find tests/support \( -name '*.cpp' -o -name '*.h' \) -print0
  find tests -path tests/support -prune -o -name '*.cpp' -print0 |
    xargs -0 grep -LZE '^[[:space:]]*TEST(_F|_P)?[[:space:]]*[(]'
}

# The functions of the helper files whose bodies call a name of the pattern: each call is laid to
# the last function head above it.
support_callers() {
  helper_files | sort -z | xargs -0 awk -v pattern="$1" '
    function strip(text) {
      gsub(/"([^"\\]|\\.)*"/, "", text)
      sub(/\/\/.*/, "", text)
      return text
    }
    {
      code = strip($0)
      if (code !~ /;[ \t]*$/ && code !~ /^[ \t]*(if|for|while|switch|return|else|do|case)[^A-Za-z0-9_]/ &&
          match(code, /^[ \t]*[A-Za-z_][A-Za-z0-9_:<>,*& \t]*[ \t*&:][A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) {
        head = substr(code, RSTART, RLENGTH)
        sub(/[ \t]*\($/, "", head)
        sub(/.*[^A-Za-z0-9_]/, "", head)
        current = head
      }
      if (current != "" && code ~ ("(^|[^A-Za-z0-9_])(" pattern ")[ \t]*[(]")) print current
    }' | sort -u
}

# Helpers that call such helpers count too, until no new one turns up.
while :; do
  wider=$input_calls_pattern
  while IFS= read -r name; do
    case "|$wider|" in *"|$name|"*) ;; *) wider="$wider|$name" ;; esac
  done < <(support_callers "$input_calls_pattern")
  [ "$wider" = "$input_calls_pattern" ] && break
  input_calls_pattern=$wider
done

# The serial entries of the CMakeLists.txt nearest to the file (its folder or the one above).
serial_entries() {
  local dir
  dir=$(dirname "$1")
  while [ "$dir" != tests ] && [ "$dir" != . ] && [ ! -f "$dir/CMakeLists.txt" ]; do
    dir=$(dirname "$dir")
  done
  [ -f "$dir/CMakeLists.txt" ] || return 0
  awk '
    { sub(/#.*/, "") }
    /SERIAL/ { on = 1; sub(/.*SERIAL/, "") }
    on {
      line = $0
      stop = index(line, ")")
      if (stop > 0) line = substr(line, 1, stop - 1)
      n = split(line, words, /[ \t]+/)
      for (i = 1; i <= n; ++i) if (words[i] != "") print words[i]
      if (stop > 0) on = 0
    }' "$dir/CMakeLists.txt"
}

# For each call, "test Suite.Name line" or "helper - line"; then every test of the file as
# "defines Suite.Name".
input_calls() {
  awk -v pattern="$input_calls_pattern" '
    function strip(text) {
      gsub(/"([^"\\]|\\.)*"/, "", text)
      sub(/\/\/.*/, "", text)
      return text
    }
    {
      code = strip($0)
      if (match(code, /^[ \t]*TEST(_F|_P)?[ \t]*\([ \t]*[A-Za-z0-9_]+[ \t]*,[ \t]*[A-Za-z0-9_]+/)) {
        head = substr(code, RSTART, RLENGTH)
        sub(/^[ \t]*TEST(_F|_P)?[ \t]*\([ \t]*/, "", head)
        split(head, parts, /[ \t]*,[ \t]*/)
        current = parts[1] "." parts[2]
        print "defines " current
        depth = 0
        opened = 0
      }
      if (code ~ ("(^|[^A-Za-z0-9_])(" pattern ")[ \t]*[(]")) {
        if (current != "") print "test " current " " FNR
        else print "helper - " FNR
      }
      if (current != "") {
        depth += gsub(/\{/, "{", code) - gsub(/\}/, "}", code)
        if (index(code, "{") > 0) opened = 1
        if (opened && depth <= 0) current = ""
      }
    }' "$1"
}

covered() {
  local name=$1
  shift
  local entry
  for entry in "$@"; do
    [ "$entry" = "$name" ] && return 0
    [ "${entry%.\*}" != "$entry" ] && [ "${name%%.*}" = "${entry%.\*}" ] && return 0
  done
  return 1
}

failed=0
while IFS= read -r file; do
  mapfile -t entries < <(serial_entries "$file")
  mapfile -t found < <(input_calls "$file")
  defined=()
  for row in "${found[@]}"; do
    [ "${row%% *}" = defines ] && defined+=("${row#defines }")
  done
  for row in "${found[@]}"; do
    read -r kind name line <<<"$row"
    case "$kind" in
    test)
      if ! covered "$name" "${entries[@]}"; then
        echo "$file:$line: $name uses the display's pointer, keys or front window but is on no SERIAL list"
        failed=1
      fi
      ;;
    helper)
      any=0
      # A header of helpers defines no test: the tests of the files that include it count.
      if [ "${#defined[@]}" -eq 0 ] && [ "${file%.h}" != "$file" ]; then
        while IFS= read -r includer; do
          while IFS= read -r includedRow; do
            [ "${includedRow%% *}" = defines ] && defined+=("${includedRow#defines }")
          done < <(input_calls "$includer")
        done < <(grep -lE "#include \"$(basename "$file")\"" "$(dirname "$file")"/*.cpp 2>/dev/null)
      fi
      for name in "${defined[@]}"; do
        covered "$name" "${entries[@]}" && any=1 && break
      done
      if [ $any -eq 0 ]; then
        echo "$file:$line: a helper uses the display's pointer, keys or front window but no test of the file is on a SERIAL list"
        failed=1
      fi
      ;;
    esac
  done
done < <(grep -rlE --include='*.cpp' --include='*.h' "(^|[^A-Za-z0-9_])($input_calls_pattern)[[:space:]]*[(]" tests |
         grep -vxF -f <(helper_files | tr '\0' '\n') | sort)

if [ $failed -ne 0 ]; then
  echo "check-serial-input: put these tests on their folder's SERIAL list, or give them tests/support/FakeCursor.h and InputMessages.h" >&2
  exit 1
fi
echo "check-serial-input: every test that uses the display's pointer, keys or front window runs serially"
