#!/usr/bin/env bash
# The CMake arguments of the packaged build's compiler and linker, one to a line: for size
# (-Os), with Debian's hardening flags, all of them (bindnow too). tools/make-deb.sh builds the
# package with them, and bench/run.sh measures a build made with them, so that the binary
# measured is the one shipped.
#   mapfile -t flags < <(tools/package-build-flags.sh)
set -euo pipefail
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
printf '%s\n' -DCMAKE_BUILD_TYPE=MinSizeRel \
    "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
