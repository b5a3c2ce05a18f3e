#!/usr/bin/env bash
# The run command: installs what is missing, builds the program and starts it under Wine on
# the demo data folder (made first when it is missing). Arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)

bash scripts/setup.sh "$top/build"
for preset in linux win64 win32; do
  cmake --preset "$preset" >"build/configure-$preset.log" 2>&1 || { cat "build/configure-$preset.log"; exit 1; }
  cmake --build --preset "$preset" -j "$jobs" >"build/build-$preset.log" 2>&1 || { tail -40 "build/build-$preset.log"; exit 1; }
done

exe=build/win64/src/karv.exe
if [ ! -f "$exe" ]; then
  echo "Built:"
  find build/linux/tools build/win64 build/win32 -maxdepth 3 -type f \( -name '*.exe' -o -perm -u+x \) \
       ! -name '*.so' ! -path '*/CMakeFiles/*' ! -path '*/googletest/*' 2>/dev/null | sort | sed 's/^/  /'
  echo "The program itself (karv.exe) is not part of the tree yet; the tests run with scripts/test.sh."
  exit 0
fi

demo=${KARV_DEMO_DIR:-$top/demo}
if [ ! -f "$demo/ini/karv.ini" ]; then
  echo "Making the demo data folder $demo"
  build/linux/tools/karvdemo "$demo"
fi
source scripts/wine-session.sh
karv_wine_session_start "$top"
wdemo=$(WINEPREFIX=$WINEPREFIX /usr/lib/wine/winepath -w "$demo/" 2>/dev/null)
scripts/wine-run.sh "$exe" -D "$wdemo" "$@"
