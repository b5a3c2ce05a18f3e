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
[ -t 1 ] && exec /usr/lib/wine/wine64 "$@"
# Not on a terminal (CTest): Wine starts its desktop process from the first program that needs
# it, and that process keeps the output it inherited open for as long as any Wine program of
# the session runs, so a reader of the output would wait for the others. The output goes
# through a file, printed when the program has ended.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
set +e
/usr/lib/wine/wine64 "$@" >"$out" 2>&1
rc=$?
set -e
cat "$out"
# A program that dies of an unhandled exception can still end with code 0 once Wine's debugger
# has taken over, so the crash report in its output decides.
if [ "$rc" -eq 0 ] && grep -q '^wine: Unhandled ' "$out"; then
  echo "wine-run: the program ended on an unhandled exception" >&2
  rc=1
fi
exit $rc
