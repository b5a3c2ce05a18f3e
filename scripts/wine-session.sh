#!/usr/bin/env bash
# Sourced by the run and test commands: starts what Wine needs for one session (Xvfb when
# there is no display, a persistent wineserver) and stops it again when the caller exits.
# Every background process writes to a log file under the build folder.
karv_wine_session_start() {
  local top=$1
  KARV_SESSION_TOP=$top
  export WINEPREFIX=${KARV_WINEPREFIX:-$top/build/wineprefix}
  export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  mkdir -p "$top/build/logs"
  KARV_XVFB_PID=
  if [ -z "${DISPLAY:-}" ]; then
    local n
    for n in $(seq 90 140); do
      [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    # -noreset: a test program starting while the last one leaves finds the display there.
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$top/build/logs/xvfb.log" 2>&1 &
    KARV_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    echo "$DISPLAY" >"$top/build/xvfb.display"
  fi
  "$top/scripts/wine-prefix.sh"
  /usr/lib/wine/wineserver -p >>"$top/build/logs/wineserver.log" 2>&1 || true
  # Start Wine's own background services now, with their output in a log: started by the
  # first test instead, they would inherit its output pipe and keep CTest waiting for it.
  "$top/scripts/wine64" cmd.exe /c exit >>"$top/build/logs/wineserver.log" 2>&1 </dev/null || true
  trap karv_wine_session_stop EXIT
}

karv_wine_session_stop() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  if [ -n "${KARV_XVFB_PID:-}" ]; then
    kill "$KARV_XVFB_PID" >/dev/null 2>&1 || true
    wait "$KARV_XVFB_PID" 2>/dev/null || true
    [ -n "${KARV_SESSION_TOP:-}" ] && rm -f "$KARV_SESSION_TOP/build/xvfb.display"
  fi
}
