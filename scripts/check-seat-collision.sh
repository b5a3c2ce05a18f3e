#!/usr/bin/env bash
# Shows that two tests never get one display of the Wine pool at once (not part of the test run;
# run it when no test run uses the pool):
#   1. CTest, given the pool's seats as the resource "displays", runs two tests that each ask for
#      one display on a one-seat list one after the other, and refuses a test that asks for more
#      displays than there are;
#   2. scripts/wine-run.sh refuses a seat another test holds (two CTest runs, or a run by hand,
#      handed the same seat): the second test ends at once with code 1 and says so.
# Needs the win64 build. Uses seat SEAT (0) of build/wine-pool; starts a one-seat pool when there
# is none, and stops it again.
#   scripts/check-seat-collision.sh [SEAT]
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
pool=$top/build/wine-pool
n=${1:-0}
exe=$top/build/win64/tests/karv_kit_ui_tests.exe
[ -f "$exe" ] || { echo "check-seat-collision: build win64 first ($exe)" >&2; exit 2; }
work=$(mktemp -d)
started=
cleanup() {
  rm -rf "$work"
  if [ -n "$started" ]; then karv_wine_pool_stop; fi
}
trap cleanup EXIT
if [ ! -f "$pool/$n/env" ]; then
  n=0
  # shellcheck disable=SC1091
  . "$top/scripts/wine-pool.sh"
  karv_wine_pool_start "$top" 1 || exit 2
  started=1
fi
fails=0
check() {
  if [ "$1" = ok ]; then echo "  ok: $2"; else echo "  FAILED: $2"; fails=$((fails + 1)); fi
}

echo "1. CTest hands out one seat to one test at a time"
printf '{"version":{"major":1,"minor":0},"local":[{"displays":[{"id":"0","slots":1}]}]}\n' >"$work/one-seat.json"
mkdir -p "$work/src"
cat >"$work/src/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(collide NONE)
enable_testing()
foreach(t a b)
  add_test(NAME collide.${t} COMMAND sh -c
    "echo \"$(date +%s.%N) start ${t} $CTEST_RESOURCE_GROUP_0_DISPLAYS\" >>${CMAKE_BINARY_DIR}/seats.log; sleep 2; echo \"$(date +%s.%N) end ${t}\" >>${CMAKE_BINARY_DIR}/seats.log")
  set_tests_properties(collide.${t} PROPERTIES RESOURCE_GROUPS "displays:1")
endforeach()
add_test(NAME collide.two COMMAND true)
set_tests_properties(collide.two PROPERTIES RESOURCE_GROUPS "displays:2")
EOF
cmake -S "$work/src" -B "$work/bin" >/dev/null || exit 2
opt=--resource-sp
opt+=ec-file
(cd "$work/bin" && ctest -j4 "$opt" "$work/one-seat.json" -R 'collide\.[ab]$' >"$work/ctest-ab.log" 2>&1)
ab=$?
sort -n "$work/bin/seats.log" | sed 's/^/     /'
order=$(sort -n "$work/bin/seats.log" | awk '{print $2}' | tr '\n' ' ')
if [ "$ab" -eq 0 ] && [ "$order" = "start end start end " ] && [ "$(grep -c 'id:0,slots:1' "$work/bin/seats.log")" = 2 ]; then
  check ok "both tests ran on seat 0, the second after the first had ended"
else
  check failed "the two tests overlapped or did not get seat 0 (ctest $ab, order: $order)"
fi
(cd "$work/bin" && ctest "$opt" "$work/one-seat.json" -R 'collide\.two$' >"$work/ctest-two.log" 2>&1)
two=$?
grep -E 'collide\.two|Insufficient|resource' "$work/ctest-two.log" | sed 's/^/     /'
if [ "$two" -ne 0 ] && grep -qi 'insufficient resources' "$work/ctest-two.log"; then
  check ok "a test asking for two displays of a one-seat pool is refused, not run"
else
  check failed "the test asking for two displays was not refused (ctest $two)"
fi

echo "2. wine-run.sh refuses a seat another test holds"
seat=(env CTEST_RESOURCE_GROUP_COUNT=1 CTEST_RESOURCE_GROUP_0_DISPLAYS="id:$n,slots:1" KARV_NEEDS_DISPLAY=1
  KARV_GTEST=1 KARV_SOURCE_DIR="$top" KARV_BINARY_DIR="$top/build/win64")
"${seat[@]}" scripts/wine-run.sh "$exe" --gtest_brief=1 --gtest_filter=KitEditors.TheNumberBox >"$work/first.log" 2>&1 &
first=$!
# The first run holds the seat's lock from its start to its end.
for _ in $(seq 1 100); do
  flock -n "$pool/$n/lock" true 2>/dev/null || break
  sleep 0.1
done
"${seat[@]}" scripts/wine-run.sh "$exe" --gtest_brief=1 --gtest_filter=KitEditors.TheNumberBox >"$work/second.log" 2>&1
second=$?
wait "$first"
firstrc=$?
sed 's/^/     second: /' "$work/second.log"
echo "     first: code $firstrc, second: code $second"
if [ "$second" -eq 1 ] && grep -q 'is taken by another test; refused' "$work/second.log" &&
  ! grep -q 'STARTED' "$work/second.log"; then
  check ok "the second test on seat $n was refused before its program started"
else
  check failed "the second test on seat $n was not refused"
fi
if [ "$firstrc" -eq 0 ]; then
  check ok "the first test kept its seat and passed"
else
  check failed "the first test failed (code $firstrc)"
  sed 's/^/     first: /' "$work/first.log"
fi
[ "$fails" -eq 0 ] && echo "seat collisions are refused" || echo "$fails check(s) failed"
exit $((fails > 0))
