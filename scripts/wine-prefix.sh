#!/usr/bin/env bash
# Makes the project's Wine prefix once (serialised with a lock, so that parallel tests never
# initialise it at the same time): no crash dialog, no Mono or Gecko prompts.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${KARV_WINEPREFIX:-$top/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/.karv-ready" ] && exit 0
log=$(dirname "$WINEPREFIX")/wine-prefix.log
{
  "$top/scripts/wine64" wineboot --init
  /usr/lib/wine/wineserver -w
  "$top/scripts/wine64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  /usr/lib/wine/wineserver -w
} >>"$log" 2>&1
touch "$WINEPREFIX/.karv-ready"
