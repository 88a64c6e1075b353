#!/usr/bin/env bash
# Fails when a test executable lists a parameterized case by its bare index ("…/3") rather
# than by a name its instantiation gives it: such a case cannot be read or rerun by name.
# Usage: check_case_names.sh TEST-EXECUTABLE...
set -euo pipefail
export QT_QPA_PLATFORM=offscreen
status=0
for exe in "$@"; do
  list="$("$exe" --gtest_list_tests)" || { echo "$exe: cannot list its tests" >&2; status=1; continue; }
  suite=""
  while IFS= read -r line; do
    name="${line%%#*}"; name="${name%"${name##*[! ]}"}"; name="${name#"${name%%[! ]*}"}"
    if [[ "$line" != " "* ]]; then
      suite="$name"
      [[ "$suite" =~ /[0-9]+\.$ ]] && { echo "$(basename "$exe"): suite without a name: $suite" >&2; status=1; }
    elif [[ "$name" =~ /[0-9]+$ ]]; then
      echo "$(basename "$exe"): case without a name: $suite$name" >&2; status=1
    fi
  done <<<"$list"
done
exit "$status"
