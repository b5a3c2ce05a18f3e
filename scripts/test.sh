#!/usr/bin/env bash
# The test command: installs what is missing, builds win64, then runs the tests under Wine
# while it builds linux, runs the native tests and builds win32 beside them (the Wine tests
# of real windows run one at a time and leave most of the machine free).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)

bash scripts/setup.sh "$top/build"

build() {
  local preset=$1
  echo "== build $preset"
  cmake --preset "$preset" >"build/configure-$preset.log" 2>&1 || { cat "build/configure-$preset.log"; return 1; }
  if ! cmake --build --preset "$preset" -j "$jobs" >"build/build-$preset.log" 2>&1; then
    grep -vE '^\[[0-9]+/[0-9]+\] ' "build/build-$preset.log" | tail -60
    echo "build $preset failed"
    return 1
  fi
  grep -E 'warning:' "build/build-$preset.log" | sort -u | head -20 || true
}

# CTest of one build into its log file; the exit code is CTest's.
run_ctest() {
  local dir=$1 par=$2 log=$3
  ctest --test-dir "$dir" -j "$par" --output-on-failure >"$log" 2>&1
}

build win64 || exit 1

echo "== Windows tests under Wine (beside the native build and tests)"
source scripts/wine-session.sh
karv_wine_session_start "$top"
wine_log=build/ctest-win64.log
run_ctest build/win64 4 "$wine_log" &
wine_pid=$!

rc=0
native_log=build/ctest-linux.log
if build linux; then
  echo "== native tests"
  run_ctest build/linux "$jobs" "$native_log" || rc=1
  cat "$native_log"
else
  rc=1
  : >"$native_log"
fi
build win32 || rc=1

echo "== Windows tests under Wine"
wait "$wine_pid" || rc=1
cat "$wine_log"

passed=0; failed=0
while read -r p f; do
  passed=$((passed + p)); failed=$((failed + f))
done < <(cat "$native_log" "$wine_log" |
  sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2 \1/p' | awk '{print $1-$2, $2}')
echo "all: $passed passed, $failed failed"
exit $rc
