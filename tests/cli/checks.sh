# Sourced by the command-line checks: a scratch folder ($work) removed at exit, and `fail`,
# which reports a check that did not hold and lets the others run; `finish` is the verdict.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
finish() {
  [ "$failures" -eq 0 ]
}
