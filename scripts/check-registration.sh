#!/usr/bin/env bash
# Confirms that the program carries everything its static libraries register by name.
#
# An object file of a static library reaches an executable only when the executable names one
# of its symbols; whatever that file registers during static construction is silently missing
# otherwise. The list is read from the libraries that quon.exe links, never kept by hand:
#  - every run-time class that can be made by its class name (the library defines
#    Class::CreateObject) must have its class record in the program;
#  - every object file with a static constructor of fixed order (the configuration, the logger,
#    the locks) must be in the program;
#  - every object file that registers a command-bar theme must be in the program;
#  - the object file that defines the delay-load failure hook must be in the program: without
#    it the run-time's empty hook is linked in its place, and a call into a missing library
#    ends the process.
# An object file counts as linked when the program holds one of the symbols that only it defines.
#
# Usage: check-registration.sh [build folder]   (default: the build that env.sh chooses)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
build="${1:-$BUILD_DIR}"
program="$build/bin/quon.exe"
[ -f "$program" ] || { echo "check-registration: $program is not built" >&2; exit 2; }
# The tools of the build's own target: the i686 objects carry a leading underscore on every name.
# A machine that builds only the 32-bit program has only the i686 tools, which read no 64-bit file.
if i686-w64-mingw32-objdump -f "$program" 2>/dev/null | grep -q 'pei-i386'; then
  nm_tool=i686-w64-mingw32-nm
else
  nm_tool=x86_64-w64-mingw32-nm
fi

# Every function the program loads at its first call keeps the stub that loads its library: a
# 32-bit link drops a stub that nothing names, and a call through its import pointer then jumps
# to address zero.
if [ "$nm_tool" = i686-w64-mingw32-nm ]; then
  missing_stubs=0
  defined_code=$("$nm_tool" --defined-only "$program" | sed -n 's/^[0-9a-fA-F]* T //p')
  for def in "$build"/app/gui/delayed/*.def; do
    [ -f "$def" ] || continue
    while read -r function; do
      if ! grep -qxF "_${function}" <<<"$defined_code"; then
        echo "missing from the program: the loading stub of $function ($(basename "$def"))"
        missing_stubs=$((missing_stubs + 1))
      fi
    done < <(sed -n '/^EXPORTS/,$p' "$def" | sed '1d' | sed '/^$/d')
  done
  [ "$missing_stubs" = 0 ] || { echo "check-registration: $missing_stubs delay-load stubs missing" >&2; exit 1; }
fi

# The project's static libraries on the program's link line.
mapfile -t libraries < <(ninja -C "$build" -t query bin/quon.exe |
                         sed -n 's/^ *| *\(lib\/lib[A-Za-z0-9_]*\.a\)$/\1/p' | sort -u)
[ "${#libraries[@]}" -gt 0 ] || { echo "check-registration: no libraries found on the program's link line" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# "symbol" lines of the program (defined only); "member<TAB>type<TAB>symbol" lines of the libraries.
"$nm_tool" -C --defined-only "$program" | sed -n 's/^[0-9a-fA-F]* [A-Za-z] //p' | sort -u >"$work/program"
for library in "${libraries[@]}"; do
  "$nm_tool" -A -C "$build/$library" 2>/dev/null |
    sed -n 's/^\([^:]*\):\([^:]*\):[0-9a-fA-F ]* \([A-Za-z]\) \(.*\)$/\1:\2\t\3\t\4/p'
done >"$work/members"

awk -F'\t' -v program="$work/program" '
  BEGIN { while ((getline line < program) > 0) present[line] = 1 }
  {
    member = $1; type = $2; symbol = $3
    if (type == "U") {
      if (symbol ~ /^CTKPPaintManager::RegisterPaintTheme\(/) needs[member] = "registers a command-bar theme"
      next
    }
    if (symbol ~ /^\.ctors\.[0-9]+$/ || symbol ~ /^\.init_array\.[0-9]+$/) {
      needs[member] = "builds an object of fixed order at start"
      next
    }
    if (symbol ~ /^\./ || type !~ /^[TDBR]$/) next
    # The run-time library defines the hook variable too: it says nothing of which one is linked.
    if (symbol ~ /^_*_pfnDliFailureHook2$/) {
      needs[member] = "installs the delay-load failure hook"
      next
    }
    if (match(symbol, /^[A-Za-z_][A-Za-z0-9_]*::CreateObject\(\)(@[0-9]+)?$/)) {
      name = substr(symbol, 1, index(symbol, "::") - 1)
      classes[name] = member
    }
    if (symbol in defined) defined[symbol] = ""
    else { defined[symbol] = member; order[++count] = symbol }
    if (match(symbol, /^[A-Za-z_][A-Za-z0-9_]*::class[A-Za-z_][A-Za-z0-9_]*$/)) records[symbol] = 1
  }
  END {
    for (i = 1; i <= count; ++i) {
      s = order[i]
      if (defined[s] != "" && (s in present)) linked[defined[s]] = 1
    }
    checked = 0; missing = 0; classChecks = 0
    for (name in classes) {
      record = name "::class" name
      if (!(record in records)) continue
      ++checked; ++classChecks
      if (!(record in present)) {
        printf "missing from the program: run-time class %s (%s)\n", name, classes[name]
        ++missing
      }
    }
    for (member in needs) {
      ++checked
      if (!(member in linked)) {
        printf "missing from the program: %s, which %s\n", member, needs[member]
        ++missing
      }
    }
    if (checked == 0 || classChecks == 0) { print "check-registration: no run-time class found in the libraries; the symbol reading is broken"; exit 2 }
    if (missing > 0) { printf "check-registration: %d of %d registrations missing from the program\n", missing, checked; exit 1 }
    printf "check-registration: all %d registrations are in the program\n", checked
  }' "$work/members"
