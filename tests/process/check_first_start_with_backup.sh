#!/usr/bin/env bash
# The real program, started where its log is gone but its backup is not:
# it says so before it makes anything, and the answer "restore" (the
# question's default, taken with Return) asks for the backup's password and
# puts the backup in the log's place, which then opens without another
# prompt. The running program keeps its memory out of core dumps.
#
# Usage: check_first_start_with_backup.sh PROGRAM MAKE_EXAMPLE_LOG WORK_DIR
#   PROGRAM is copied into WORK_DIR/program (emptied first), which is its
#   data folder; MAKE_EXAMPLE_LOG writes the log whose copy is the backup.
set -euo pipefail

program=$1 make_log=$2 work=$3
password=example-pw

source "$(dirname "$0")/../../tools/virtual-x.sh"

xvfb_pid="" program_pid=""
cleanup() {
  stop "$program_pid"
  stop "$xvfb_pid"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  [ -f "$work/program.out" ] && sed 's/^/  program: /' "$work/program.out" >&2
  exit 1
}

rm -rf "$work"
folder=$work/program
mkdir -p "$folder/数据库备份" "$work/home" "$work/runtime" "$work/seed"
chmod 700 "$work/runtime"
cp "$program" "$folder/paylog"
"$make_log" "$work/seed" "$password" >/dev/null
backup=$folder/数据库备份/加班备份.edb
cp "$work/seed/加班.EDB" "$backup"
touch -d '2024-10-31 18:30' "$backup"

start_virtual_x "$work" 1024x768 || fail "no virtual X server"

env QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_RUNTIME_DIR="$work/runtime" "$folder/paylog" >"$work/program.out" 2>&1 &
program_pid=$!

# The window of the program titled like `pattern`, once it shows.
window_titled() {
  local pattern=$1 window
  for _ in $(seq 300); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for '$pattern'"
    window=$(xdotool search --onlyvisible --pid "$program_pid" --name "$pattern" 2>/dev/null |
      head -n 1) || true
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  fail "no window '$pattern' within 30 s"
}
answer() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.3
  [ -n "${2:-}" ] && xdotool type --delay 20 "$2"
  xdotool key Return
}

question=$(window_titled '^信息：$')
logs=$(find "$folder" -maxdepth 1 -iname '加班.edb')
[ -z "$logs" ] || fail "a log was made before the question was answered: $logs"
answer "$question"

prompt=$(window_titled '^请输入密码$')
answer "$prompt" "$password"
restored=$(window_titled '^信息：$') # "已用备份…恢复了加班记录。"
answer "$restored"
main=$(window_titled '工资计算与加班记录')
[ -n "$main" ]
grep -Eq '^Max core file size +0 +0 ' "/proc/$program_pid/limits" ||
  fail "core dumps are not off: $(grep 'core file' "/proc/$program_pid/limits")"

cmp -s "$folder/加班.EDB" "$backup" || fail "the log is not the backup restored"
[ -z "$(find "$folder" -name '.*.tmp')" ] || fail "a temporary file was left: $(find "$folder" -name '.*.tmp')"
echo "the backup of $(date -r "$backup" '+%F %R') was offered before anything was made, restored and opened; no core dumps"
