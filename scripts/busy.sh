#!/usr/bin/env bash
# Sourced by the test command and scripts/stress.sh: processes that keep cores busy beside the
# tests (KARV_STRESS=N), so that a test which still depends on timing shows it.
#
#   karv_busy_start N   starts N endless loops at normal priority
#   karv_busy_stop      ends them
KARV_BUSY_PIDS=()

karv_busy_start() {
  local n=$1 i
  for ((i = 0; i < n; i++)); do
    (while :; do :; done) &
    KARV_BUSY_PIDS+=($!)
  done
}

karv_busy_stop() {
  local p
  for p in "${KARV_BUSY_PIDS[@]}"; do
    kill "$p" >/dev/null 2>&1 || true
    wait "$p" 2>/dev/null || true
  done
  KARV_BUSY_PIDS=()
}
