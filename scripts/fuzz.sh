#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/*_fuzz.cpp) with libFuzzer for a given time each, side by side
# and at the lowest priority (the machine is shared), then prints what each one did.
#
#   scripts/fuzz.sh SECONDS [TARGET...]     run every target, or the named ones
#   scripts/fuzz.sh --coverage [TARGET...]  source coverage of the corpora grown so far
#
# The fuzz preset is built first (clang and libFuzzer; see fuzz/CMakeLists.txt). Each target
# starts from its seed corpus (fuzz/corpus/<target>) and the inputs that once failed
# (fuzz/regressions/<target>) and grows its own corpus in build/fuzz/corpus/<target>, so a
# second run goes on where the first stopped. Inputs that make a target fail (a crash, a
# failed property, a hang, too much memory) are kept in build/fuzz/findings/<target>/; each
# one belongs in fuzz/regressions/<target>/ with its fix, named after what it shows.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1

all_targets() {
  for f in fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done
}

if [[ ${1:-} == --coverage ]]; then
  shift
  targets=("$@")
  [[ ${#targets[@]} -gt 0 ]] || mapfile -t targets < <(all_targets)
  cmake --preset fuzz -B build/fuzzcov -DKARV_FUZZ_COVERAGE=ON >build/fuzzcov-configure.log 2>&1
  cmake --build build/fuzzcov -j4 >build/fuzzcov-build.log 2>&1 || { tail -30 build/fuzzcov-build.log; exit 1; }
  for t in "${targets[@]}"; do
    prof=build/fuzzcov/$t
    rm -f "$prof".profraw "$prof".profdata
    LLVM_PROFILE_FILE="$prof.profraw" nice -n 19 build/fuzzcov/fuzz/fuzz_${t}_replay \
      fuzz/corpus/"$t" fuzz/regressions/"$t" build/fuzz/corpus/"$t" >/dev/null 2>&1 || true
    llvm-profdata-14 merge -sparse "$prof.profraw" -o "$prof.profdata"
    echo "== $t: line coverage of the files it reads with"
    llvm-cov-14 report build/fuzzcov/fuzz/fuzz_${t}_replay -instr-profile="$prof.profdata" \
      build/fuzzcov/cp1252 | awk 'NR<=2 || /tabfile|events|profile_posix|importline|dataerror|reorg|tabdata|sort\.cpp|fileset|files\.cpp|files_posix|TOTAL/'
  done
  exit 0
fi

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...] | --coverage [TARGET...]}
shift
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || mapfile -t targets < <(all_targets)

cmake --preset fuzz >build/fuzz-configure.log 2>&1 || { cat build/fuzz-configure.log; exit 1; }
cmake --build --preset fuzz -j4 >build/fuzz-build.log 2>&1 || { tail -40 build/fuzz-build.log; exit 1; }

pids=()
for t in "${targets[@]}"; do
  mkdir -p build/fuzz/corpus/"$t" build/fuzz/findings/"$t" build/fuzz/logs
  seeds=(fuzz/corpus/"$t")
  [[ -d fuzz/regressions/$t ]] && seeds+=(fuzz/regressions/"$t")
  # Fork mode keeps a target going after a failing input; every finding is kept.
  nice -n 19 build/fuzz/fuzz/fuzz_"$t" build/fuzz/corpus/"$t" "${seeds[@]}" \
    -max_total_time="$seconds" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/findings/"$t"/ >build/fuzz/logs/"$t".log 2>&1 &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || true; done

for t in "${targets[@]}"; do
  last=$(grep -E '^#[0-9]+: cov:' build/fuzz/logs/"$t".log | tail -1 || true)
  findings=$(find build/fuzz/findings/"$t" -type f | wc -l)
  echo "== $t: ${last:-no progress line (see build/fuzz/logs/$t.log)}"
  echo "   inputs in the grown corpus: $(find build/fuzz/corpus/"$t" -type f | wc -l); findings: $findings"
  find build/fuzz/findings/"$t" -type f | sed 's/^/   /'
done
