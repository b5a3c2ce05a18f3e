#!/usr/bin/env bash
# The test command: installs what is missing, builds win64 while it prepares the Wine pool (one
# display, prefix and wineserver per seat, scripts/wine-pool.sh), then runs the tests under Wine
# side by side; beside all of that it builds linux, then runs the native tests while it builds
# win32. KARV_WERROR=ON or OFF sets its builds' warnings as errors or not (by default the
# presets say: on in all three). It ends with the five slowest test
# programs and the line "all: N passed, N failed", and writes the time of every test to
# build/test-costs.txt (the form of cmake/test-costs.txt, which orders the tests of a fresh build).
#
#   KARV_WINE_SEATS   seats of the Wine pool (default: three quarters of the cores, at least 2)
#   KARV_SHUFFLE_SEED runs every test program's tests in an order shuffled by this seed (1-99999)
#   KARV_STRESS       keeps this many more cores busy for the whole run (scripts/busy.sh), to show
#                     what in the tests still depends on timing
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
# The compiler cache is shared by every clone on the machine (paths inside the clone are hashed
# relative to it), so a fresh clone compiles only what the cache does not hold yet.
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
# The cores this process may use (taskset narrows them), and what is sized by them.
jobs=$(nproc)
seats=${KARV_WINE_SEATS:-$(( jobs * 3 / 4 > 2 ? jobs * 3 / 4 : 2 ))}
stress=${KARV_STRESS:-0}
[[ $stress =~ ^[0-9]+$ ]] || { echo "KARV_STRESS must be a number of processes" >&2; exit 2; }

start=$(date +%s)
echo "== $jobs cores: win64 and linux built side by side, -j $jobs each (linux at a lower priority);" \
  "$seats Wine seats; Windows and native tests with CTest -j $jobs each, side by side"
if setarch -R true 2>/dev/null; then
  echo "== Wine runs without address randomization"
else
  echo "== Wine runs with address randomization (this system refuses to turn it off): a Wine start" \
    "that fails on it is run again once and listed at the end"
fi
source scripts/busy.sh
trap karv_busy_stop EXIT
if [ "$stress" -gt 0 ]; then
  karv_busy_start "$stress"
  echo "== $stress busy processes beside the run (KARV_STRESS)"
fi
if [ -n "${KARV_SHUFFLE_SEED:-}" ]; then
  # GoogleTest reads these in the native programs and, through Wine's environment, in the
  # Windows ones; with --gtest_brief it does not print the seed, so it is said here.
  export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$KARV_SHUFFLE_SEED
  echo "== tests in shuffled order, seed $KARV_SHUFFLE_SEED"
fi
mkdir -p build
phases=build/test-phases.txt
: >"$phases"
# phase NAME SINCE: the seconds from SINCE to now, kept for the summary (in a file, since the
# builds run in subshells).
phase() { echo "$1 $(( $(date +%s) - $2 ))s" >>"$phases"; }
# cpu_ticks: the machine's busy and total CPU ticks so far ("busy total"); busy_share BEFORE
# gives the busy share in percent since BEFORE, which says whether a phase had cores to spare.
cpu_ticks() { awk '/^cpu /{ print $2 + $3 + $4 + $7 + $8, $2 + $3 + $4 + $5 + $6 + $7 + $8 }' /proc/stat; }
busy_share() {
  local b0 t0 b1 t1
  read -r b0 t0 <<<"$1"
  read -r b1 t1 <<<"$(cpu_ticks)"
  echo $(( (b1 - b0) * 100 / (t1 - t0 > 0 ? t1 - t0 : 1) ))
}

t=$(date +%s)
bash scripts/setup.sh "$top/build"
phase setup "$t"

configure() {
  local preset=$1
  cmake --preset "$preset" ${KARV_WERROR:+-DKARV_WERROR="$KARV_WERROR"} >"build/configure-$preset.log" 2>&1 ||
    { cat "build/configure-$preset.log"; return 1; }
}

# build PRESET [NICENESS]: the preset's build into its log; the warnings are printed. It
# configures first unless the caller has (configured=PRESET, for a build begun in steps, whose
# phase then counts from build_since).
configured=
build() {
  local preset=$1 niceness=${2:-0} log=build/build-$1.log t=${build_since:-$(date +%s)}
  echo "== build $preset"
  if [ "$configured" != "$preset" ]; then
    : >"$log"
    configure "$preset" || { echo "build $preset failed"; phase "build-$preset" "$t"; return 1; }
  fi
  if ! nice -n "$niceness" cmake --build --preset "$preset" -j "$jobs" >>"$log" 2>&1; then
    grep -vE '^\[[0-9]+/[0-9]+\] ' "$log" | tail -60
    echo "build $preset failed"
    phase "build-$preset" "$t"
    return 1
  fi
  grep -E 'warning:' "$log" | sort -u | head -20 || true
  phase "build-$preset" "$t"
}

# long_native_programs: the native test programs whose longest test took 30 s or more in the
# last run (build/test-costs.txt, or cmake/test-costs.txt on a fresh clone), longest first.
long_native_programs() {
  local costs=build/test-costs.txt
  [ -s "$costs" ] || costs=cmake/test-costs.txt
  awk '$1 == "linux" && $3 >= 30 { sub(/\..*$/, "", $2); if (!seen[$2]++) print $2 }' \
    <(sort -k3,3rn "$costs")
}

# CTest of one build into its log file; the exit code is CTest's.
run_ctest() {
  local dir=$1 par=$2 log=$3
  shift 3
  ctest --test-dir "$dir" -j "$par" --output-on-failure "$@" >"$log" 2>&1
}

native_log=build/ctest-linux.log
wine_log=build/ctest-win64.log
: >"$native_log"
: >"$wine_log"
rc=0

# win64 first: its tests under Wine take longest. The linux build starts beside it at a lower
# priority (it is the longer road: build, native tests), and the Wine pool is made meanwhile.
build win64 >build/test-win64-build.out 2>&1 &
win64_pid=$!
# The linux road: the test programs that run longest are built first and their tests started
# (CTest's first wave); the rest of the build goes on beside them, then the other native tests
# run beside the win32 build (which fills the cores the tests' last long shards leave idle).
# Its verdict is its exit code.
(
  r=0
  build_since=$(date +%s)
  first=$(long_native_programs)
  first_pid=
  # A first step that fails (a compile error, a program renamed) leaves it all to the whole
  # build, which reports it.
  : >build/build-linux.log
  if [ -n "$first" ] && configure linux && configured=linux &&
     nice -n 5 cmake --build --preset linux -j "$jobs" --target $first >>build/build-linux.log 2>&1; then
    pattern="^($(tr '\n' '|' <<<"$first" | sed 's/|$//'))(\..+)?\$"
    echo "== native tests, first wave: $(echo $first)"
    native_t=$(date +%s)
    run_ctest build/linux "$jobs" "$native_log.1" -R "$pattern" &
    first_pid=$!
  fi
  if build linux 5; then
    unset build_since
    build win32 5 >build/test-win32-build.out 2>&1 &
    w32=$!
    echo "== native tests${first_pid:+, the others}"
    native_t=${native_t:-$(date +%s)}
    run_ctest build/linux "$jobs" "$native_log.2" ${first_pid:+-E "$pattern"} || r=1
  else
    r=1
  fi
  # The first wave's verdict counts whether or not the rest of the build went through.
  if [ -n "$first_pid" ]; then
    wait "$first_pid" || r=1
  fi
  if [ -n "${native_t:-}" ]; then
    cat "$native_log".[12] >"$native_log" 2>/dev/null || true
    rm -f "$native_log".[12]
    phase native-tests "$native_t"
    cat "$native_log"
  fi
  if [ -n "${w32:-}" ]; then
    wait "$w32" || r=1
    cat build/test-win32-build.out
  fi
  exit $r
) >build/test-linux.out 2>&1 &
linux_pid=$!
t=$(date +%s)
source scripts/wine-pool.sh
source scripts/wine-session.sh
pool_ok=1
karv_wine_pool_start "$top" "$seats" || pool_ok=0
# The session (the template prefix and a display) serves the portable tests under Wine.
karv_wine_session_start "$top"
trap 'karv_wine_session_stop; karv_wine_pool_stop; karv_busy_stop' EXIT
phase "wine-pool($seats)" "$t"
win64_ok=1
wait "$win64_pid" || win64_ok=0
cat build/test-win64-build.out

wine_rc=0
wine_skipped=
if [ $win64_ok = 1 ] && [ $pool_ok = 1 ]; then
  echo "== Windows tests under Wine ($seats seats, beside the linux build and tests)"
  t=$(date +%s)
  ticks=$(cpu_ticks)
  # CTest's option naming the file that lists the pool's seats as resources.
  seats_option=--resource-sp
  seats_option+=ec-file
  run_ctest build/win64 "$jobs" "$wine_log" "$seats_option" "$top/build/wine-pool/resources.json" || wine_rc=1
  phase windows-tests "$t"
  echo "windows-tests-cpu $(busy_share "$ticks")%" >>"$phases"
else
  wine_skipped="the Windows tests did not run: the win64 build failed"
  [ $pool_ok = 1 ] || wine_skipped="the Windows tests did not run: the Wine pool could not be made"
  echo "$wine_skipped"
  wine_rc=1
fi
wait "$linux_pid" || rc=1
cat build/test-linux.out
if [ $win64_ok = 1 ] && [ $pool_ok = 1 ]; then
  echo "== Windows tests under Wine"
  cat "$wine_log"
fi
[ $wine_rc = 0 ] || rc=1
phase total "$start"

busy_note=; [ "$stress" -gt 0 ] && busy_note=", $stress busy processes beside"
echo "phases ($jobs cores$busy_note, load $(cut -d' ' -f1-3 /proc/loadavg)): $(tr '\n' ' ' <"$phases")"
# The time of every test of this run ("build test seconds"), the form cmake/test-costs.txt has.
for f in "$native_log" "$wine_log"; do
  b=$(basename "$f" .log); b=${b#ctest-}
  sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec.*/\1 \2/p' "$f" |
    sed -E "s/^/$b /"
done | sort -k1,1 -k3,3rn >build/test-costs.txt
# The five test programs that took longest: the sum over their shards, and the longest shard.
echo "slowest test programs:"
sed -E 's/^([^ ]+ [^ .]+)\.[^ ]+ /\1 /' build/test-costs.txt | awk '{ k = $2 " (" $1 ")"; sum[k] += $3; n[k]++; if ($3 > max[k]) max[k] = $3 }
  END { for (k in sum) printf "%10.1f s  %s, %d shard(s), longest %.1f s\n", sum[k], k, n[k], max[k] }' |
  sort -rn | head -n 5

passed=0; failed=0
while read -r p f; do
  passed=$((passed + p)); failed=$((failed + f))
done < <(cat "$native_log" "$wine_log" |
  sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2 \1/p' | awk '{print $1-$2, $2}')
if [ -s build/wine-pool/start-failures.log ]; then
  echo "Wine starts that failed on the heap's placement before the program ran (run again once):"
  cat build/wine-pool/start-failures.log
fi
if [ -s build/wine-pool/silent-failures.log ]; then
  echo "Wine test programs that never reached their main (they failed):"
  cat build/wine-pool/silent-failures.log
fi
echo "all: $passed passed, $failed failed${wine_skipped:+; $wine_skipped}"
exit $rc
