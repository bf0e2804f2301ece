#!/usr/bin/env bash
# The lines a change writes follow .clang-format. Only those lines are checked: files are never
# reformatted for their own sake. "A change" is everything since the commit named in
# .ci/format-base; a clone without that commit in its history (a shallow one) checks its last
# commit instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v git-clang-format >/dev/null || ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "check-format: needs git-clang-format (package clang-format) and a git checkout" >&2
  exit 1
fi
base=$(tr -d '[:space:]' <.ci/format-base)
if ! git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  echo "check-format: $base is not in this clone's history; checking the last commit only"
  base=HEAD~1
  git rev-parse -q --verify "$base^{commit}" >/dev/null || { echo "check-format: nothing to check"; exit 0; }
fi

folders=(app bench diskview engine platform toolkit tests)
diff=$(git clang-format --quiet --diff --extensions c,h,cpp "$base" -- "${folders[@]}" || true)
if [ -n "$diff" ] && [ "$diff" != "no modified files to format" ] &&
   [ "$diff" != "clang-format did not modify any files" ]; then
  echo "$diff"
  echo "check-format: the lines above, written since $base, do not follow .clang-format;" >&2
  echo "check-format: 'git clang-format $base' formats them" >&2
  exit 1
fi
echo "check-format: the lines written since $base follow .clang-format"
