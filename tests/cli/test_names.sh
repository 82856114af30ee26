#!/usr/bin/env bash
# Fails when a case of a parameterised test goes by its index or its bytes instead of a name
# (an instantiation without a name generator, see tests/engine/case_names.hpp): ctest's
# names are made from these, and must read the same on every build.
#   test_names.sh TEST_BINARY...
set -uo pipefail
bad=0
for binary in "$@"; do
  if ! listing=$("$binary" --gtest_list_tests); then
    echo "$binary could not list its tests" >&2
    exit 1
  fi
  while IFS= read -r name; do
    echo "$(basename "$binary"): a case without a name: $name" >&2
    bad=1
  done < <(echo "$listing" | sed -n 's/^  \([^ ]*\).*/\1/p' | grep -E '/[0-9]+$|[^A-Za-z0-9_/.]')
done
exit $bad
