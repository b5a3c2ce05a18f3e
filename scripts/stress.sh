#!/usr/bin/env bash
# Runs chosen tests round after round with the cores kept busy and each round's tests in another
# shuffled order, to find what in them still depends on timing. It builds nothing: it runs the
# CTest tests of build/win64 (on a Wine pool, as the test command does) and build/linux that are
# already built.
#
#   scripts/stress.sh ROUNDS [--win REGEX] [--linux REGEX]
#
#   KARV_STRESS       busy processes beside the tests (default: as many as the cores)
#   KARV_WINE_SEATS   seats of the Wine pool (default: three quarters of the cores, at least 2)
#   KARV_SHUFFLE_SEED round r shuffles by this seed + r (default 1)
#
# Each run keeps its rounds' logs in a folder of its own in build/stress/; it ends with the
# failed tests of every round and their seeds, and a line "stress: N rounds, N failed".
# (One block, read whole before it runs: an edit of this file during a run does not reach it.)
{
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
usage() { echo "usage: scripts/stress.sh ROUNDS [--win REGEX] [--linux REGEX]" >&2; exit 2; }
[ $# -ge 1 ] && [[ $1 =~ ^[0-9]+$ ]] || usage
rounds=$1
shift
win= linux=
while [ $# -gt 0 ]; do
  case $1 in
    --win) [ $# -ge 2 ] || usage; win=$2; shift 2 ;;
    --linux) [ $# -ge 2 ] || usage; linux=$2; shift 2 ;;
    *) usage ;;
  esac
done
[ -n "$win$linux" ] || usage
jobs=$(nproc)
seats=${KARV_WINE_SEATS:-$(( jobs * 3 / 4 > 2 ? jobs * 3 / 4 : 2 ))}
busy=${KARV_STRESS:-$jobs}
seed0=${KARV_SHUFFLE_SEED:-1}
out=build/stress/$(date +%Y%m%d-%H%M%S)-$$
mkdir -p "$out"

source scripts/busy.sh
if [ -n "$win" ]; then
  source scripts/wine-pool.sh
  source scripts/wine-session.sh
  karv_wine_pool_start "$top" "$seats"
  karv_wine_session_start "$top"
fi
trap 'karv_busy_stop; if [ -n "$win" ]; then karv_wine_session_stop; karv_wine_pool_stop; fi' EXIT
karv_busy_start "$busy"
echo "== $rounds rounds, $busy busy processes, CTest -j $jobs${win:+; Windows tests '$win' on $seats Wine seats}${linux:+; native tests '$linux'}"

failed=0
export GTEST_SHUFFLE=1
for ((r = 1; r <= rounds; r++)); do
  export GTEST_RANDOM_SEED=$(( (seed0 + r - 1) % 99999 + 1 ))
  t=$(date +%s)
  pids=()
  if [ -n "$win" ]; then
    seats_option=--resource-sp
    seats_option+=ec-file
    ctest --test-dir build/win64 -j "$jobs" --output-on-failure -R "$win" \
      "$seats_option" "$top/build/wine-pool/resources.json" >"$out/round-$r-win64.log" 2>&1 &
    pids+=($!)
  fi
  if [ -n "$linux" ]; then
    ctest --test-dir build/linux -j "$jobs" --output-on-failure -R "$linux" >"$out/round-$r-linux.log" 2>&1 &
    pids+=($!)
  fi
  for p in "${pids[@]}"; do wait "$p" || true; done
  bad=$(sed -nE 's/^[[:space:]]*[0-9]+ - ([^ ]+) \(.*/\1/p' "$out"/round-"$r"-*.log | tr '\n' ' ')
  ran=$(cat "$out"/round-"$r"-*.log | sed -nE 's/^[0-9]+% tests passed, [0-9]+ tests failed out of ([0-9]+).*/\1/p' |
    awk '{ n += $1 } END { print n + 0 }')   # CTest tests run, passed or not
  if [ -n "$bad" ] || [ "$ran" -eq 0 ]; then
    failed=$((failed + 1))
    echo "round $r (seed $GTEST_RANDOM_SEED, $(( $(date +%s) - t )) s, load $(cut -d' ' -f1 /proc/loadavg)): FAILED ${bad:-(no test ran)}"
  else
    echo "round $r (seed $GTEST_RANDOM_SEED, $(( $(date +%s) - t )) s, load $(cut -d' ' -f1 /proc/loadavg)): all $ran passed"
  fi
done
echo "stress: $rounds rounds, $failed failed"
[ "$failed" = 0 ]
exit
}
