#!/usr/bin/env bash
# Starts the program under a virtual X server with a private D-Bus session,
# as a screen reader would meet it, and checks through AT-SPI that every
# control the keyboard can reach has a name: in the three password dialogs
# of a first start, then on every page of the window (opened with Ctrl+1,
# Ctrl+2 …).
#
# Usage: check_accessible_names.sh PROGRAM WORK_DIR
#   PROGRAM is copied into WORK_DIR (emptied first), which is then its data
#   directory.
set -euo pipefail

program=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)

xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || return 0
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/"

Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "FAILED: the X server did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

# The session bus, and the accessibility bus it starts on demand, end with
# the check.
env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  dbus-run-session -- /usr/bin/python3 "$here/check_accessible_names.py" \
  "$work/$(basename "$program")"
