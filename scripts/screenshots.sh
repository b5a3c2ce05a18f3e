#!/usr/bin/env bash
# The picture tour (docs/tour.md), run by hand: builds the program, the demo tool and the test
# program that drives the tour (win64; what is built already is kept), starts Wine on an Xvfb
# display of its own, runs the tour test (the real karv.exe on the demo school opens each main
# view and saves it) and writes the pictures to docs/tour/: the views as PNG, the first page of
# a printed plan report rendered by pdftoppm. Ends with the time it took.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
start=$(date +%s)
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
jobs=$(nproc)
out=$top/docs/tour
shots=$top/build/win64/screenshots

bash scripts/setup.sh "$top/build"
cmake --preset win64 >build/configure-win64.log 2>&1 || { cat build/configure-win64.log; exit 1; }
cmake --build --preset win64 -j "$jobs" --target karv karvdemo karv_shell_ui_tests >build/build-tour.log 2>&1 ||
  { tail -40 build/build-tour.log; exit 1; }
exe=$(find build/win64/tests -maxdepth 2 -name karv_shell_ui_tests.exe | head -n 1)
[ -n "$exe" ] || { echo "screenshots: no karv_shell_ui_tests.exe under build/win64/tests" >&2; exit 1; }

# A display of its own, never the caller's: the tour moves the focus and presses keys.
unset DISPLAY
source scripts/wine-session.sh
karv_wine_session_start "$top"

mkdir -p "$shots"
rm -f "$shots"/tour_*
KARV_BINARY_DIR=$top/build/win64 KARV_SOURCE_DIR=$top KARV_GTEST=1 scripts/wine-run.sh "$exe" \
  --gtest_filter='TourProgramTest.*' --gtest_also_run_disabled_tests

mkdir -p "$out"
rm -f "$out"/*.png
for f in "$shots"/tour_*.png; do
  cp "$f" "$out/$(basename "$f" | sed 's/^tour_//')"
done
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$shots/tour_plan_report.pdf" "$out/12_plan_report"
ls -l "$out"
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in docs/tour/ in $(( $(date +%s) - start )) s"
