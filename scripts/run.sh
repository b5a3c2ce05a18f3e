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
demo=${KARV_DEMO_DIR:-$top/demo}
if [ ! -f "$demo/ini/karv.ini" ]; then
  echo "Making the demo data folder $demo"
  build/linux/tools/karvdemo "$demo"
fi
# The installation files the build delivers (fonts, palette, column layouts), where the demo
# folder has none of its own.
if [ -d build/win64/ini ]; then
  cp -n build/win64/ini/* "$demo/ini/" 2>/dev/null || true
fi
source scripts/wine-session.sh
karv_wine_session_start "$top"
# The folder as Wine names it (drive Z: is the root of this machine), in the same argument as
# its option (-D<folder>); the program adds the closing backslash.
wdemo="Z:${demo//\//\\}"
set +e
scripts/wine-run.sh "$exe" "-D$wdemo" "$@"
status=$?
echo "karv.exe ended with exit status $status (log: $demo/log/karv.log)"
exit $status
