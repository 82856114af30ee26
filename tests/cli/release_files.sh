#!/usr/bin/env bash
# The files a release ships agree with the game: the manual page lists exactly the options
# of --help, and the changelog, the metainfo and the manual page name the project's version.
#   release_files.sh BINARY VERSION SOURCE_DIR
set -u
bin=$1
version=$2
packaging=$3/packaging
. "$(dirname "$0")/checks.sh"

options_of_help=$("$bin" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
# The manual page's options are its tagged paragraphs (.TP) that begin with one.
options_of_page=$(grep -A1 '^\.TP' "$packaging/lunarcrew.6" | grep -o -- '\\-\\-[a-z][a-z\\-]*' |
  sed 's/\\//g' | sort -u)
[ "$options_of_help" = "$options_of_page" ] ||
  fail "the manual page's options differ from --help's:
$(diff <(echo "$options_of_help") <(echo "$options_of_page"))"
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$packaging/lunarcrew.6" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
fi

changelog=$(head -1 "$packaging/changelog" | sed -n 's/^lunarcrew (\([^)]*\)).*/\1/p')
metainfo=$(grep -o '<release version="[^"]*"' "$packaging"/*.metainfo.xml | head -1 | cut -d'"' -f2)
page=$(sed -n 's/^\.TH .*"Lunar Crew \([^"]*\)".*/\1/p' "$packaging/lunarcrew.6")
for pair in "changelog:$changelog" "metainfo:$metainfo" "manual page:$page"; do
  [ "${pair#*:}" = "$version" ] || fail "the ${pair%%:*} names version '${pair#*:}', not $version"
done

finish
