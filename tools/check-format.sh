#!/usr/bin/env bash
# Fails when a C++ source is not formatted with the project's clang-format style.
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r f; do [ -f "$f" ] && files+=("$f"); done \
  < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp')
[ ${#files[@]} -eq 0 ] && exit 0
clang-format --dry-run -Werror "${files[@]}"
