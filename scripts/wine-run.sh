#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's own prefix (used by CTest as the
# cross-compiling emulator, and by the run command). The prefix is made once; a display is
# taken from $DISPLAY or from the Xvfb that scripts/wine-session.sh started.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${KARV_WINEPREFIX:-$top/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -f "$WINEPREFIX/.karv-ready" ]; then
  "$top/scripts/wine-prefix.sh"
fi
if [ -z "${DISPLAY:-}" ] && [ -f "$WINEPREFIX/../xvfb.display" ]; then
  DISPLAY=$(cat "$WINEPREFIX/../xvfb.display")
  export DISPLAY
fi
exec /usr/lib/wine/wine64 "$@"
