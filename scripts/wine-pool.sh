#!/usr/bin/env bash
# Sourced by the test command: a pool of Wine "seats" for the Windows tests that need a display.
# Each seat is a display of its own (an Xvfb and a window manager, see karv_wine_pool_wm;
# KARV_WINE_SEAT_WM=0 leaves the manager out), a Wine prefix of its own (copied from the one
# template prefix that scripts/wine-prefix.sh boots, never booted again) and a wineserver of its
# own. CTest hands the seats out as the resource "displays" (build/wine-pool/resources.json,
# one slot per seat), so two tests never hold one seat at once; scripts/wine-run.sh takes the
# seat CTest gave it (CTEST_RESOURCE_GROUP_0_DISPLAYS) and also refuses a seat whose lock
# another test holds.
#
#   karv_wine_pool_start TOP N   makes N seats, writes the seat list CTest reads, stops them on exit
#   karv_wine_pool_stop          stops every seat's wineserver and display

karv_wine_pool_start() {
  local top=$1 n=$2 i
  KARV_POOL_DIR=$top/build/wine-pool
  KARV_POOL_TOP=$top
  KARV_POOL_SEATS=$n
  KARV_POOL_XVFB=()
  KARV_POOL_WM=()
  local template=${KARV_WINEPREFIX:-$top/build/wineprefix}
  KARV_WINEPREFIX=$template "$top/scripts/wine-prefix.sh"
  # The copies are taken with the template's wineserver down, so its registry is on disk (a Wine
  # program still running in the template prefix ends with it: make the pool before the tests).
  WINEPREFIX=$template /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$template /usr/lib/wine/wineserver -w >/dev/null 2>&1 || true
  karv_wine_pool_stop_seats
  # The displays of an earlier run that ended without stopping them.
  local pidfile pid
  for pidfile in "$KARV_POOL_DIR"/xvfb-*.pid; do
    [ -f "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    if [ -n "$pid" ] && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" >/dev/null 2>&1 || true
    fi
  done
  rm -rf "$KARV_POOL_DIR"
  mkdir -p "$KARV_POOL_DIR"
  local json="{\"version\":{\"major\":1,\"minor\":0},\"local\":[{\"displays\":["
  for ((i = 0; i < n; i++)); do
    local seat=$KARV_POOL_DIR/$i
    mkdir -p "$seat"
    karv_wine_pool_copy "$template" "$seat/prefix"
    # Xvfb picks a free display number itself and tells it on the descriptor: no race with the
    # displays of other programs on the machine. -noreset: by default the server starts over when
    # its last client leaves, and refuses connections meanwhile; the readiness probe below
    # leaving before the window manager has connected made the manager fail to open the display.
    local fifo=$seat/displayfd
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$fifo" >"$seat/xvfb.log" 2>&1 &
    KARV_POOL_XVFB+=($!)
    echo $! >"$KARV_POOL_DIR/xvfb-$i.pid"
    local num
    num=$(timeout 30 head -n 1 "$fifo" || true)
    rm -f "$fifo"
    if [ -z "$num" ]; then
      echo "wine-pool: seat $i: Xvfb gave no display (see $seat/xvfb.log)" >&2
      return 1
    fi
    if [ "${KARV_WINE_SEAT_WM:-1}" = 1 ]; then karv_wine_pool_wm "$num" "$seat" || return 1; fi
    printf 'DISPLAY=:%s\nWINEPREFIX=%s\n' "$num" "$seat/prefix" >"$seat/env"
    [ "$i" -gt 0 ] && json+=","
    json+="{\"id\":\"$i\",\"slots\":1}"
  done
  json+="]}]}"
  echo "$json" >"$KARV_POOL_DIR/resources.json"
  # Every seat's wineserver and Wine's own background services, started now and side by side:
  # started by a test instead, they would inherit its output and cost it their start-up.
  local pids=()
  for ((i = 0; i < n; i++)); do
    (
      set -a
      # shellcheck disable=SC1090
      . "$KARV_POOL_DIR/$i/env"
      set +a
      export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
      # (scripts/wine64: without address randomization, see scripts/wine-run.sh)
      /usr/lib/wine/wineserver -p >>"$KARV_POOL_DIR/$i/wineserver.log" 2>&1 || true
      if [ "${KARV_WINE_SEAT_WM:-1}" = 1 ]; then
        # Wine draws the frames itself, as it does on a display without a manager.
        "$KARV_POOL_TOP/scripts/wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f \
          >>"$KARV_POOL_DIR/$i/wineserver.log" 2>&1 </dev/null || true
      else
        "$KARV_POOL_TOP/scripts/wine64" cmd.exe /c exit >>"$KARV_POOL_DIR/$i/wineserver.log" 2>&1 </dev/null || true
      fi
    ) &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || true; done
}

# The window manager of a seat's display (left out with KARV_WINE_SEAT_WM=0). Without one, Wine
# waits for a manager to withdraw each top-level window it hides, about a second every time. Openbox
# with scripts/openbox-seat.xml: it never moves the display's focus itself (not to a new window,
# not with the pointer), so that the modifier keys a test holds are not let go by a focus change
# (Wine takes the modifiers from the display's keyboard, which holds none, each time the
# display's focus comes to one of its windows); no frame around any
# window (Wine draws its own caption and borders, Decorated=N below), so a window stands where it
# asked to; no key binding, so the keys the tests send reach the windows under test.
# A manager that could not open the display at all is started again, at most twice, and said so
# in the run's output; one that runs but never takes the root window fails the pool.
karv_wine_pool_wm() {
  local num=$1 seat=$2 attempt t pid
  for attempt in 1 2 3; do
    DISPLAY=:$num openbox --config-file "$KARV_POOL_TOP/scripts/openbox-seat.xml" >>"$seat/wm.log" 2>&1 &
    pid=$!
    KARV_POOL_WM+=($pid)
    echo $pid >"$KARV_POOL_DIR/wm-$(basename "$seat").pid"
    # Ready when it has taken the root window.
    for t in $(seq 1 200); do
      DISPLAY=:$num xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && break
    echo "wine-pool: seat $(basename "$seat"): the window manager could not open :$num (attempt $attempt, see $seat/wm.log)" >&2
    sleep 1
  done
  echo "wine-pool: seat $(basename "$seat"): no window manager on :$num (see $seat/wm.log)" >&2
  return 1
}

# A copy of the template prefix: the system's binaries (nine tenths of it, never written once
# the prefix is booted) as hard links, everything else (registry, settings, fonts, the users'
# folders) as files of the seat's own.
karv_wine_pool_copy() {
  local from=$1 to=$2
  # (a template on another file system than the pool: a whole copy)
  cp -al "$from" "$to" 2>/dev/null || { rm -rf "$to"; cp -a "$from" "$to"; return; }
  (
    cd "$from"
    find . -type f ! -iname '*.dll' ! -iname '*.exe' ! -iname '*.sys' ! -iname '*.drv' -print0 |
      xargs -0 -r cp -p --parents --remove-destination -t "$to"
  )
}

# The wineservers of the seats of an earlier run (their prefixes are about to go).
karv_wine_pool_stop_seats() {
  local env
  for env in "${KARV_POOL_DIR:?}"/*/env; do
    [ -f "$env" ] || continue
    (
      set -a
      # shellcheck disable=SC1090
      . "$env"
      set +a
      /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
    )
  done
}

karv_wine_pool_stop() {
  [ -n "${KARV_POOL_DIR:-}" ] || return 0
  karv_wine_pool_stop_seats
  local p
  for p in "${KARV_POOL_XVFB[@]}"; do
    kill "$p" >/dev/null 2>&1 || true
    wait "$p" 2>/dev/null || true
  done
  KARV_POOL_XVFB=()
  for p in "${KARV_POOL_WM[@]}"; do
    kill "$p" >/dev/null 2>&1 || true
    wait "$p" 2>/dev/null || true
  done
  KARV_POOL_WM=()
}
