#!/usr/bin/env bash
# The disk map's host rule (see diskview/README.md): inside diskview/ only the view's own files
# name the view, and rows, spaces and their workers reach the map through IDiskMapHost. This check
# fails for every code line (comments aside) under diskview/ that
#   - names the view (CDiskView, g_diskView) or includes CDiskView.h outside the view's files and
#     the file of the view's entry points for the command table (DiskViewOperations), or
#   - names the map's internal messages (rebuild, width check, selection) outside the view, its
#     host and the host's volume flows: everyone else asks the host to post them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

view_files='^diskview/(CDiskView\.(h|cpp)|DiskViewOperations\.(h|cpp))$'
message_files='^diskview/(CDiskView\.(h|cpp)|CDiskMapHost\.(h|cpp)|CMultiDiskVolumeFlows\.(h|cpp)|IDiskMapRows\.h)$'

# Prints "file:line: text" for the code lines of the files that match the pattern (comments and
# string literals left out).
code_matches() {
  local pattern=$1
  shift
  awk -v pattern="$pattern" '
    {
      code = $0
      gsub(/"([^"\\]|\\.)*"/, "\"\"", code)
      if (code ~ /^[ \t]*#[ \t]*include/) code = $0
      sub(/\/\/.*/, "", code)
      if (code ~ pattern) printf "%s:%d: %s\n", FILENAME, FNR, $0
    }' "$@"
}

failures=0
mapfile -t sources < <(git ls-files -co --exclude-standard 'diskview/*.h' 'diskview/*.cpp')

others=()
for file in "${sources[@]}"; do
  [[ "$file" =~ $view_files ]] || others+=("$file")
done
if [ ${#others[@]} -gt 0 ]; then
  while IFS= read -r line; do
    echo "check-diskview-host: $line"
    echo "  names the disk map's view: reach the map through IDiskMapHost (the row's Host())"
    failures=$((failures + 1))
  done < <(code_matches '(^|[^A-Za-z0-9_])(CDiskView|g_diskView)([^A-Za-z0-9_]|$)|#[ \t]*include[ \t]*"CDiskView\.h"' \
    "${others[@]}")
fi

others=()
for file in "${sources[@]}"; do
  [[ "$file" =~ $message_files ]] || others+=("$file")
done
if [ ${#others[@]} -gt 0 ]; then
  while IFS= read -r line; do
    echo "check-diskview-host: $line"
    echo "  posts the map's own message: ask the host (PostRebuild, PostCheckWidth, SelectEntryFromWorker)"
    failures=$((failures + 1))
  done < <(code_matches '(^|[^A-Za-z0-9_])(kCmdRebuild|kMsgCheckWidth|kMsgSelectEntry|IDiskMapRows)([^A-Za-z0-9_]|$)' \
    "${others[@]}")
fi

if [ "$failures" -gt 0 ]; then
  echo "check-diskview-host: $failures line(s) break the host rule (diskview/README.md)"
  exit 1
fi
echo "check-diskview-host: only the view's files name the view; rows and spaces reach the map through its host"
