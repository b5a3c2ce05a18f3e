#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own prefix (used by CTest as the
# cross-compiling emulator, and by the run command). The prefix is made once; a display is
# taken from $DISPLAY or from the Xvfb that scripts/wine-session.sh started.
#
# A test that needs a display of its own (KARV_NEEDS_DISPLAY=1, set by CMake) runs on the seat
# of the Wine pool (scripts/wine-pool.sh) that CTest allotted to it; run without the pool, it
# waits for the session's display, so that two such tests never share one display.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${KARV_WINEPREFIX:-$top/build/wineprefix}
# Wine's own errors are shown for test programs (the tests raise none in a passing run): a
# program that Wine could not start, or that it ended, says why there. The sessions' quiet
# "-all" counts as no choice; any other WINEDEBUG is kept.
export WINEDEBUG=${WINEDEBUG:--all}
if [ "${KARV_GTEST:-0}" = 1 ] && [ "$WINEDEBUG" = -all ]; then
  WINEDEBUG=-all,err+all
fi
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine's loader is linked at a fixed address low in memory (0x7d000000; this Wine has no
# preloader that would keep the room above it free), and the kernel starts the C heap at a random
# place up to 1 GB above the loader: now and then over the page Wine must map its shared user
# data at (0x7ffe0000), and that process ends before it starts ("failed to map the shared user
# data: c0000018"). Without address randomization the heap starts right after the loader, far
# below that page, every time; the processes a program starts inherit it.
wine=("$top/scripts/wine64")

seat_lock=
if [ "${KARV_NEEDS_DISPLAY:-0}" = 1 ] && [ -n "${CTEST_RESOURCE_GROUP_COUNT:-}" ]; then
  # "id:3,slots:1": seat 3 of the pool.
  seat=$(printf '%s\n' "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" | sed -nE 's/^id:([0-9]+),slots:[0-9]+$/\1/p')
  pool=${KARV_POOL_DIR:-$top/build/wine-pool}
  if [ -z "$seat" ] || [ ! -f "$pool/$seat/env" ]; then
    echo "wine-run: no seat of the Wine pool for '${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}' in $pool" >&2
    exit 1
  fi
  set -a
  # shellcheck disable=SC1090
  . "$pool/$seat/env"
  set +a
  seat_lock=$pool/$seat/lock
  exec 8>"$seat_lock"
  if ! flock -n 8; then
    echo "wine-run: seat $seat ($DISPLAY) is taken by another test; refused" >&2
    exit 1
  fi
fi

if [ ! -f "$WINEPREFIX/.karv-ready" ]; then
  "$top/scripts/wine-prefix.sh"
fi
if [ -z "${DISPLAY:-}" ] && [ -f "$WINEPREFIX/../xvfb.display" ]; then
  DISPLAY=$(cat "$WINEPREFIX/../xvfb.display")
  export DISPLAY
fi
if [ "${KARV_NEEDS_DISPLAY:-0}" = 1 ] && [ -z "$seat_lock" ]; then
  # Without the pool: one test of real windows at a time on the session's display.
  exec 8>"$WINEPREFIX.display.lock"
  flock 8
fi
[ -t 1 ] && exec "${wine[@]}" "$@" 8>&-
# Not on a terminal (CTest): Wine starts its desktop process from the first program that needs
# it, and that process keeps the output it inherited open for as long as any Wine program of
# the session runs, so a reader of the output would wait for the others. The output goes
# through a file, printed when the program has ended.
out=$(mktemp)
# A test program writes the name of the test under way to this file (tests/support/test_main.cpp)
# and removes it at its end: what is left names the test of a program that ended in the middle.
trace=$(mktemp)
trap 'rm -f "$out" "$trace"' EXIT
[ "${KARV_GTEST:-0}" = 1 ] && export KARV_TEST_TRACE="Z:$trace"
set +e
"${wine[@]}" "$@" 8>&- >"$out" 2>&1
rc=$?
# Where the system refuses to turn address randomization off (scripts/wine64 then starts Wine as
# it is), the heap can still lie over the page of the shared user data, and Wine stops before the
# program's first instruction. That one failure of Wine's start, and no other, is run again
# once: the program never ran, so nothing of it is repeated. The run says so, and the test
# command lists it.
if [ "$rc" -ne 0 ] && grep -q '^wine: failed to map the shared user data' "$out" &&
   ! grep -q '^\[ STARTED  \]' "$out"; then
  note="wine-run: Wine could not map its shared user data page for '$*' (address randomization is on here), so it never started; started once more"
  echo "$note" >&2
  starts=${KARV_POOL_DIR:-$top/build/wine-pool}/start-failures.log
  [ -d "$(dirname "$starts")" ] && echo "$(date +%T) $note" >>"$starts"
  : >"$trace"
  "${wine[@]}" "$@" 8>&- >"$out" 2>&1
  rc=$?
fi
set -e
cat "$out"
# Wine's server ends a process with SIGKILL when it has not exited a moment after its last
# thread ended; on a busy machine a program's exit (its libraries' clean-up) can take longer.
# A test program says the code its main returned as its last line: that code counts then.
if [ "$rc" -eq 137 ] && [ "${KARV_GTEST:-0}" = 1 ]; then
  ended=$(sed -nE 's/^\[ ENDED    \] (-?[0-9]+)\r?$/\1/p' "$out" | tail -n 1)
  if [ -n "$ended" ]; then
    echo "wine-run: Wine ended the program with SIGKILL after its main had returned $ended; that code counts" >&2
    rc=$ended
  fi
fi
# A program that dies of an unhandled exception can still end with code 0 once Wine's debugger
# has taken over, so the crash report in its output decides.
if [ "$rc" -eq 0 ] && grep -q '^wine: Unhandled ' "$out"; then
  echo "wine-run: the program ended on an unhandled exception" >&2
  rc=1
fi
# A test program (KARV_GTEST=1, set by CMake) passes only when it ran at least one test and
# said so at its end: a program that died without a word, or whose filter or shard left it
# nothing to run, fails. A test program prints its first line as soon as its main starts, so a
# run without a byte of output never got there.
if [ "${KARV_GTEST:-0}" = 1 ]; then
  ran=$(sed -nE 's/^\[==========\] ([0-9]+) tests? from [0-9]+ test (suites?|cases?) ran\..*/\1/p' "$out" | tail -n 1)
  why=
  if [ ! -s "$out" ]; then
    why="ended with code $rc and no output: it never reached its main (display ${DISPLAY:-none}, prefix $WINEPREFIX)"
    [ -n "$seat_lock" ] && echo "$(date +%T) wine-run: '$*' $why" >>"$(dirname "$seat_lock")/../silent-failures.log"
  elif [ -z "$ran" ]; then
    why="ended with code $rc without its summary"
    [ -s "$trace" ] && why+=", during test $(head -c 300 "$trace")"
  elif [ "$rc" -eq 0 ] && [ "$ran" -eq 0 ]; then
    why="ran no test"
  fi
  if [ -n "$why" ]; then
    echo "wine-run: the test program $why" >&2
    [ "$rc" -eq 0 ] && rc=1
  fi
fi
exit $rc
