#!/usr/bin/env bash
# The test command: installs what is missing, builds linux, win64 and win32, runs the native
# tests, then the portable and Windows-only tests under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)

bash scripts/setup.sh "$top/build"

for preset in linux win64 win32; do
  echo "== build $preset"
  cmake --preset "$preset" >"build/configure-$preset.log" 2>&1 || { cat "build/configure-$preset.log"; exit 1; }
  if ! cmake --build --preset "$preset" -j "$jobs" >"build/build-$preset.log" 2>&1; then
    grep -vE '^\[[0-9]+/[0-9]+\] ' "build/build-$preset.log" | tail -60
    echo "build $preset failed"
    exit 1
  fi
  grep -E 'warning:' "build/build-$preset.log" | sort -u | head -20 || true
done

results=$(mktemp)
run_ctest() {
  local dir=$1 par=$2
  set +e
  ctest --test-dir "$dir" -j "$par" --output-on-failure 2>&1 | tee -a "$results"
  local rc=${PIPESTATUS[0]}
  set -e
  return $rc
}

echo "== native tests"
rc=0
run_ctest build/linux "$jobs" || rc=1

echo "== Windows tests under Wine"
source scripts/wine-session.sh
karv_wine_session_start "$top"
run_ctest build/win64 4 || rc=1

passed=0; failed=0
while read -r p f; do
  passed=$((passed + p)); failed=$((failed + f))
done < <(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2 \1/p' "$results" | awk '{print $1-$2, $2}')
rm -f "$results"
echo "all: $passed passed, $failed failed"
exit $rc
