# Sourced by the scripts that start the program on a virtual X server (the
# screenshots, and the checks of the window's class, the accessible names and
# the first start with a backup).

# stop PID: ends a process started by the script, if any, and waits for it.
stop() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  wait "$1" 2>/dev/null || true
}

# start_virtual_x WORK_DIR WIDTHxHEIGHT: starts Xvfb, its display number and
# log kept in WORK_DIR, sets xvfb_pid (for stop) and exports DISPLAY. Returns
# 1, with the server's log on standard error, when it did not start.
start_virtual_x() {
  local work=$1 size=$2
  Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "the X server did not start: $(cat "$work/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=:$(head -n 1 "$work/display")
}
