# Sourced by the checks that start the real program on a virtual X server
# (the window's class, the first start with a backup), after they set
# `work`, their working folder: the server, a start of the program with a
# home of its own in `work`, and the way out, which ends both.

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/virtual-x.sh"

xvfb_pid="" program_pid=""
cleanup() {
  stop "$program_pid"
  stop "$xvfb_pid"
}
trap cleanup EXIT

# fail MESSAGE: ends the check, with what the program printed.
fail() {
  echo "FAILED: $*" >&2
  [ -f "$work/program.out" ] && sed 's/^/  program: /' "$work/program.out" >&2
  exit 1
}

# start_program PROGRAM: starts it on the virtual X server with a home and
# a runtime folder of its own in `work`, its output in work/program.out;
# sets program_pid.
start_program() {
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  env QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_RUNTIME_DIR="$work/runtime" "$1" >"$work/program.out" 2>&1 &
  program_pid=$!
}
