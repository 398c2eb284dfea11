#!/usr/bin/env bash
# Starts the program under a virtual X server and checks that the class of
# its windows (WM_CLASS) is the StartupWMClass of the desktop entry, by which
# an X11 desktop matches the running window to its menu entry and icon, and
# that each window carries the icon itself (_NET_WM_ICON), for the task bar
# and window switcher.
#
# Usage: check_window_class.sh PROGRAM DESKTOP_ENTRY WORK_DIR
#   PROGRAM is copied into WORK_DIR (emptied first), which is then its data
#   directory; it waits at the first start's password prompt and is ended.
set -euo pipefail

program=$1 entry=$2 work=$3

source "$(dirname "$0")/../support/program_under_x.sh"

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "$entry has no StartupWMClass"

rm -rf "$work"
mkdir -p "$work"
cp "$program" "$work/"

start_virtual_x "$work" 1024x768 || fail "no virtual X server"
start_program "$work/$(basename "$program")"

# The program's top-level windows, known by the process id Qt puts on each.
program_windows() {
  local window
  for window in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    xprop -id "$window" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $program_pid" &&
      echo "$window"
  done
}

# Their classes, "instance","class" per window.
classes_of_program() {
  local window
  for window in $(program_windows); do
    xprop -id "$window" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = //p'
  done
}

classes=""
for _ in $(seq 300); do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended at start-up"
  classes=$(classes_of_program)
  [ -n "$classes" ] && break
  sleep 0.1
done
[ -n "$classes" ] || fail "the program showed no window within 30 s"

while IFS= read -r class; do
  # WM_CLASS holds the instance name, then the class.
  [ "${class##*, }" = "\"$wanted\"" ] ||
    fail "a window's WM_CLASS is $class; the desktop entry's StartupWMClass is $wanted"
done <<<"$classes"
echo "WM_CLASS $(head -n 1 <<<"$classes") matches StartupWMClass=$wanted"

# xprop shows each icon of _NET_WM_ICON as "Icon (W x H):" and its pixels.
icon_pattern='Icon \([0-9]+ x [0-9]+\):'
for window in $(program_windows); do
  icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null || true)
  [[ $icon =~ $icon_pattern ]] || fail "window $window has no icon (_NET_WM_ICON)"
done
echo "every window carries its icon"
