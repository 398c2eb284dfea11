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

source "$here/../../../tools/virtual-x.sh"

xvfb_pid=""
cleanup() { stop "$xvfb_pid"; }
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/"

start_virtual_x "$work" 1280x1024 || { echo "FAILED: no virtual X server" >&2; exit 1; }

# The session bus, and the accessibility bus it starts on demand, end with
# the check.
env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  dbus-run-session -- /usr/bin/python3 "$here/check_accessible_names.py" \
  "$work/$(basename "$program")"
