#!/usr/bin/env bash
# Runs each fuzz harness for a given time on its committed corpus (tests/fuzz/corpus/NAME);
# what it finds new goes to build-fuzz/found/NAME, crashes to build-fuzz/crashes/.
#   tools/fuzz.sh [SECONDS] [NAME...]    (default: 60 seconds each, every harness)
# Needs clang with libFuzzer; without them it says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(prefs scenario options scene)

tools/install-deps.sh --fuzz || echo "fuzz: clang could not be installed"
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null ||
  ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: skipped, clang with libFuzzer is not installed (apt-get install clang)"
  exit 0
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLC_FUZZ=ON -DLC_WERROR=ON >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build build-fuzz -j "${JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null

status=0
for h in "${harnesses[@]}"; do
  found=build-fuzz/found/$h
  mkdir -p "$found" build-fuzz/crashes
  dict=()
  [ -f "tests/fuzz/$h.dict" ] && dict=(-dict="tests/fuzz/$h.dict")
  log=build-fuzz/$h.log
  if build-fuzz/tests/fuzz/"fuzz_$h" "$found" "tests/fuzz/corpus/$h" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/crashes/$h-" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $h: ${runs:-?} runs in ${seconds} s, no crash"
  else
    echo "fuzz $h: FAILED, see $log; the input is in build-fuzz/crashes/" >&2
    grep -E "ERROR|SUMMARY|fuzz:" "$log" | head -5 >&2
    status=1
  fi
done
exit "$status"
