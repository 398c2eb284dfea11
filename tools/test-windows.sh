#!/usr/bin/env bash
# Tests the Windows build under Wine:
#  1. the Qt-free test programs of core/, pay/, calendar/, settings/ and
#     log/ (the crash-state tests included);
#  2. paylog.exe from the portable folder, in a virtual X server: a first
#     start (the password twice), a day recorded, the pay page computed and
#     its month saved, an export to .xlsx and to PDF, and a second start that
#     reads the log back, with a screenshot of each step;
#  3. the same steps by the Linux program, whose saved figures and records
#     must be the very ones the Windows program saved;
#  4. the files each system writes open on the other: the folder the Windows
#     program wrote reads the same through the Linux and the Windows build of
#     the program's own code, and a folder the Linux build wrote (an example
#     log with its backups, pay months and settings) reads the same on
#     Windows and is opened by paylog.exe; the settings file holds the same
#     bytes whichever system wrote it.
#
# Runs tools/build-windows.sh first (which reuses its cache), and builds the
# Linux program in build/ if needed. The screenshots stay in
# build-windows/test-shots/. Ends with "N passed, N failed". The wage and
# the day's G1 hours that both programs are given can be chosen:
#   bash tools/test-windows.sh
#   PAYLOG_TEST_WAGE=8000 PAYLOG_TEST_G1_HOURS=3 bash tools/test-windows.sh
set -uo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
out=${PAYLOG_WINDOWS_BUILD:-$repo/build-windows}
linux_build=$repo/build
shots=$out/test-shots
password=win8pass
wage=${PAYLOG_TEST_WAGE:-5321.7}
g1_hours=${PAYLOG_TEST_G1_HOURS:-2}

bash "$repo/tools/build-windows.sh" || { echo "test-windows: the Windows build failed" >&2; exit 1; }
bash "$repo/tools/install-packages.sh" xvfb xdotool imagemagick python3 poppler-utils \
  libreoffice-calc-nogui >/dev/null
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S "$repo" -B "$linux_build" -G Ninja >/dev/null
fi
cmake --build "$linux_build" --target paylog make_example_log dump_data_folder >/dev/null ||
  { echo "test-windows: the Linux build failed" >&2; exit 1; }

version=$(sed -n 's/^project(paylog VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
portable=$out/paylog-$version-windows-x64
work=$(mktemp -d)
export WINEPREFIX=$work/wine
source "$repo/tools/virtual-x.sh"
xvfb_pid=""
program_pid=""
cleanup() {
  stop "$program_pid"
  WINEPREFIX=$WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() {  # check NAME COMMAND...: one counted check
  local name=$1; shift
  if "$@"; then
    passed=$((passed + 1)); echo "ok   $name"
  else
    failed=$((failed + 1)); echo "FAIL $name"
  fi
}

# ---- 1. the Qt-free test programs -----------------------------------------

run_tests_under_wine() {
  local program=$1 log=$work/$(basename "$1").log
  "$repo/tools/wine-run.sh" "$program" --gtest_brief=1 >"$log" 2>&1
  local status=$?
  grep -a -E '^\[  (PASSED|FAILED|SKIPPED) |tests? from .* ran' "$log" | sed 's/^/     /'
  [ $status -eq 0 ] || grep -a '^\[  FAILED  \]' "$log" | sed 's/^/     /'
  return $status
}
start=$SECONDS
for program in "$out"/tests/*_tests.exe; do
  check "$(basename "$program") under Wine" run_tests_under_wine "$program"
done
echo "== the test programs: $((SECONDS - start)) s"

# ---- 2. and 3. the program, driven as a user would ------------------------

start_virtual_x "$work" 1280x1024 || { echo "no virtual X server" >&2; exit 1; }
mkdir -p "$shots" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# A new Wine prefix comes up once, before anything is timed.
"$repo/tools/wine-run.sh" cmd /c exit >/dev/null 2>&1

window_named() {  # window_named REGEX [SECONDS]: the first visible match
  timeout "${2:-90}" xdotool search --sync --onlyvisible --limit 1 --name "$1" 2>/dev/null
}
# Waits until a window is closed, so that the next search cannot find it
# on its way out (Wine takes a moment to unmap a closed window).
wait_gone() {  # wait_gone WINDOW [SECONDS]
  local deadline=$((SECONDS + ${2:-10}))
  while ((SECONDS < deadline)); do
    xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
    sleep 0.2
  done
  echo "window $1 ($(xdotool getwindowname "$1" 2>/dev/null)) stays open" >&2
  return 1
}
type_into() {  # type_into WINDOW TEXT: types, presses Return, waits for it to close
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool type --delay 40 "$2"
  xdotool key Return
  wait_gone "$1"
}
click() {  # click WINDOW X Y, in the window's own pixels
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}
shoot() { import -window root "$shots/$1.png"; }

# Answers a message box ("信息：", "警告：" …) with its default button, if one
# comes within SECONDS: any named window but the main one (whose title
# starts with the program's name). Returns when the box has closed.
answer_message() {  # answer_message SECONDS
  local deadline=$((SECONDS + ${1:-5})) w name
  while ((SECONDS < deadline)); do
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      name=$(xdotool getwindowname "$w" 2>/dev/null)
      case "$name" in ''|工资计算与加班记录*) continue ;; esac
      xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
      xdotool key Return
      wait_gone "$w" 5
      return 0
    done
    sleep 0.3
  done
}

# Asks a window to close, as a window manager's close button does (there is
# none in the virtual X server): the WM_DELETE_WINDOW message.
ask_to_close() {  # ask_to_close WINDOW
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
event = ClientMessage(type=33, window=window, format=32,  # 33: ClientMessage
                      message_type=x.XInternAtom(display, b"WM_PROTOCOLS", 0))
event.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
PY
}

# Closes the main window as a user would, answering what it asks on the
# way out; ends the program when it has not gone after 30 s.
close_program() {  # close_program WINDOW
  ask_to_close "$1"
  local deadline=$((SECONDS + 30))
  while kill -0 "$program_pid" 2>/dev/null && ((SECONDS < deadline)); do
    answer_message 1
  done
  kill -0 "$program_pid" 2>/dev/null && { echo "the program did not end" >&2; kill "$program_pid"; }
  wait "$program_pid" 2>/dev/null
  program_pid=""
}

# A step that went wrong: says which, keeps a picture of the screen and
# ends the program, so that the next steps meet no window of it.
give_up() {  # give_up SYSTEM WHAT
  echo "$2" >&2
  shoot "$1-failed"
  stop "$program_pid"
  program_pid=""
  [ "$1" != linux ] && /usr/lib/wine/wineserver -k 2>/dev/null
  return 1
}

# The window's fixed places (app/pay_page/pay_page.cpp, app/export/export_buttons.cpp).
g1_choice=(676 129)      # 单选框加班1
entry_box=(809 186)      # 组合框, the hours
save_month=(268 668)     # 保存本月工资
wage_box=(190 47)        # 正常工作时间工资
read_log=(708 423)       # 读取数据库
excel_button=(164 699)   # 导出Excel…, on the page 加班明细
pdf_button=(492 699)     # 存为PDF…
grid_tab=(110 12)        # the tab of the page 加班明细

# A first start of the program just started: the password set (twice) and,
# where the program asks for it once more (as it does under Wine), given
# again. Prints the main window.
first_start() {  # first_start SYSTEM
  local dialog
  dialog=$(window_named '^请设置密码$') || { give_up "$1" "no password dialog"; return 1; }
  sleep 1; shoot "$1-1-first-start"
  type_into "$dialog" "$password"
  dialog=$(window_named '^确认密码$') || { give_up "$1" "no confirmation dialog"; return 1; }
  type_into "$dialog" "$password"
  if dialog=$(window_named '^请输入密码$' 5); then type_into "$dialog" "$password"; fi
  window_named '^工资计算与加班记录' 60 || { give_up "$1" "no main window"; return 1; }
}

# drive SYSTEM FOLDER START...: runs the program (START...) whose data
# folder is FOLDER through the steps, and leaves the exports in FOLDER/out.
drive() {
  local system=$1 folder=$2; shift 2
  local name_of_xlsx name_of_pdf
  if [ "$system" = windows ]; then
    name_of_xlsx="Z:${folder//\//\\}\\out\\month.xlsx"
    name_of_pdf="Z:${folder//\//\\}\\out\\month.pdf"
  else
    name_of_xlsx=$folder/out/month.xlsx
    name_of_pdf=$folder/out/month.pdf
  fi
  mkdir -p "$folder/out"
  HOME=$work/home XDG_RUNTIME_DIR=$work/runtime "$@" >"$work/$system.log" 2>&1 &
  program_pid=$!

  local dialog window
  window=$(first_start "$system") || return 1
  # Room for every page without scroll bars, at the screen's corner.
  xdotool windowmove --sync "$window" 0 0
  xdotool windowsize --sync "$window" 1000 800
  sleep 2; shoot "$system-2-main-window"

  # A day of G1 hours, recorded for the date box's day (today).
  click "$window" "${g1_choice[@]}"
  click "$window" "${entry_box[@]}"
  xdotool key ctrl+a; xdotool type --delay 40 "$g1_hours"
  xdotool key ctrl+s
  answer_message 5
  sleep 1; shoot "$system-3-day-recorded"

  # The pay page: a wage with cents, the month's hours read from the log
  # (读取数据库), computed (F9) and the month saved.
  click "$window" "${wage_box[@]}"
  xdotool key ctrl+a; xdotool type --delay 40 "$wage"
  click "$window" "${read_log[@]}"
  answer_message 3
  xdotool windowfocus --sync "$window"
  xdotool key F9
  answer_message 5
  sleep 1; shoot "$system-4-pay-computed"
  click "$window" "${save_month[@]}"
  answer_message 5
  answer_message 3

  # Page 加班明细: the month to .xlsx and to PDF.
  click "$window" "${grid_tab[@]}"; sleep 1
  click "$window" "${excel_button[@]}"
  dialog=$(window_named '导出' 20) || { give_up "$system" "no export dialog"; return 1; }
  xdotool key ctrl+a; xdotool type --delay 20 "$name_of_xlsx"; xdotool key Return
  wait_gone "$dialog"
  answer_message 10
  click "$window" "${pdf_button[@]}"
  dialog=$(window_named 'PDF' 20) || { give_up "$system" "no PDF dialog"; return 1; }
  xdotool key ctrl+a; xdotool type --delay 20 "$name_of_pdf"; xdotool key Return
  wait_gone "$dialog"
  answer_message 10
  sleep 1; shoot "$system-5-grid-exported"
  close_program "$window"

  # A second start reads the log back.
  HOME=$work/home XDG_RUNTIME_DIR=$work/runtime "$@" >>"$work/$system.log" 2>&1 &
  program_pid=$!
  dialog=$(window_named '^请输入密码$') || { give_up "$system" "no password prompt at the second start"; return 1; }
  type_into "$dialog" "$password"
  window=$(window_named '^工资计算与加班记录' 60) || { give_up "$system" "no main window at the second start"; return 1; }
  xdotool windowmove --sync "$window" 0 0
  xdotool windowsize --sync "$window" 1000 800
  sleep 2
  click "$window" "${grid_tab[@]}"; sleep 2
  shoot "$system-6-second-start-grid"
  close_program "$window"
  return 0
}

start=$SECONDS
windows_folder=$work/windows-copy
cp -r "$portable" "$windows_folder"
check "paylog.exe: first start, a day, the pay page, .xlsx and PDF, second start" \
  drive windows "$windows_folder" "$repo/tools/wine-run.sh" "$windows_folder/paylog.exe"
linux_folder=$work/linux-copy
mkdir -p "$linux_folder"
cp "$linux_build/app/paylog" "$linux_folder/"
check "the Linux program: the same steps" \
  drive linux "$linux_folder" env QT_QPA_PLATFORM=xcb "$linux_folder/paylog"
echo "== the program: $((SECONDS - start)) s"

is_workbook() {  # a zip holding a worksheet, as a spreadsheet program needs
  python3 - "$1" <<'EOF'
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
sys.exit(0 if "xl/workbook.xml" in names and "xl/worksheets/sheet1.xml" in names else 1)
EOF
}
is_pdf() { [ "$(head -c 5 "$1")" = "%PDF-" ]; }
check "paylog.exe wrote a workbook" is_workbook "$windows_folder/out/month.xlsx"
check "paylog.exe wrote a PDF" is_pdf "$windows_folder/out/month.pdf"

dump() {  # dump SYSTEM FOLDER PASSWORD > text
  if [ "$1" = windows ]; then
    "$repo/tools/wine-run.sh" "$out/tests/dump_data_folder.exe" "Z:${2//\//\\}" "$3" | tr -d '\r'
  else
    "$linux_build/tools/dump_data_folder" "$2" "$3"
  fi
}
same_dump() {  # same_dump A B: the two dumps are equal, and say so if not
  if ! diff "$1" "$2" >"$work/diff"; then sed 's/^/     /' "$work/diff" | head -20; return 1; fi
}

# What each program saved: the day and the month's figures are the same.
dump windows "$windows_folder" "$password" >"$work/win-by-win.txt"
dump linux "$linux_folder" "$password" >"$work/lin-by-lin.txt"
sed -n '1,/^settings/p' "$work/win-by-win.txt" | sed 's/^/     /'
check "the Windows program saved the same day and figures as the Linux program" \
  same_dump "$work/win-by-win.txt" "$work/lin-by-lin.txt"

# The day and the month's net pay as the Windows program saved them.
recorded_day=$(sed -n "s/^  \([0-9-]*\) G1=$g1_hours .*/\1/p" "$work/win-by-win.txt" | head -n 1)
saved_net=$(sed -n 's/.* net=\([0-9.]*\)$/\1/p' "$work/win-by-win.txt" | head -n 1)

# The workbooks as LibreOffice reads them, each sheet as CSV: the Windows
# one holds the recorded day and the saved month, in the very cells of the
# Linux one.
sheets_of() {  # sheets_of WORKBOOK FOLDER
  rm -rf "$2"; mkdir -p "$2"
  soffice -env:UserInstallation="file://$work/libreoffice" --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' \
    --outdir "$2" "$1" >"$work/libreoffice.log" 2>&1
  ls "$2"/*.csv >/dev/null 2>&1 || { echo "LibreOffice did not read $1" >&2; return 1; }
}
workbook_cells_right() {
  sheets_of "$windows_folder/out/month.xlsx" "$work/cells-windows" &&
    sheets_of "$linux_folder/out/month.xlsx" "$work/cells-linux" || return 1
  sed 's/^/     /' "$work/cells-windows"/*.csv
  python3 - "$work/cells-windows" "$recorded_day" "$g1_hours" "$saved_net" <<'PY' || return 1
import csv, glob, sys
folder, day, hours, net = sys.argv[1:]
rows = [row for name in glob.glob(folder + "/*.csv") for row in csv.reader(open(name))]
has_day = any(row[:2] == [day, hours] for row in rows)
has_net = any(len(row) > 8 and row[8] and float(row[8]) == float(net) for row in rows[1:]
              if row[0].isdigit())
sys.exit(0 if has_day and has_net else 1)
PY
  if ! diff -r "$work/cells-linux" "$work/cells-windows" >"$work/diff"; then
    sed 's/^/     /' "$work/diff" | head -20; return 1
  fi
}
check "LibreOffice opens the workbook paylog.exe wrote: the day and the month, as on Linux" \
  workbook_cells_right

# The PDFs' text, as a viewer copies it: Chinese and digits come out as
# they were drawn, and as in the Linux program's PDF.
words_of_pdf() { pdftotext "$1" - | tr -s ' \f' '\n\n' | sed '/^$/d'; }
pdf_text_right() {
  words_of_pdf "$windows_folder/out/month.pdf" >"$work/pdf-windows.txt"
  words_of_pdf "$linux_folder/out/month.pdf" >"$work/pdf-linux.txt"
  grep -q "工资与加班记录" "$work/pdf-windows.txt" &&
    grep -q "实发工资：$(LC_ALL=C printf '%.10g' "$saved_net")元" "$work/pdf-windows.txt" ||
    { echo "the PDF's text lacks the title or the net pay:" >&2; head -20 "$work/pdf-windows.txt" >&2; return 1; }
  same_dump "$work/pdf-linux.txt" "$work/pdf-windows.txt"
}
check "the PDF paylog.exe wrote has the right text, as on Linux" pdf_text_right

# ---- 4. each system's files on the other ---------------------------------

dump linux "$windows_folder" "$password" >"$work/win-by-lin.txt"
check "the log, backups and settings written on Windows read the same on Linux" \
  same_dump "$work/win-by-win.txt" "$work/win-by-lin.txt"

example=$work/example
mkdir -p "$example"
"$linux_build/tools/make_example_log" "$example" example >/dev/null
dump linux "$example" example >"$work/ex-by-lin.txt"
dump windows "$example" example >"$work/ex-by-win.txt"
check "an example folder written on Linux reads the same on Windows" \
  same_dump "$work/ex-by-lin.txt" "$work/ex-by-win.txt"

same_bytes() { cmp "$1" "$2"; }
check "the settings file is the same bytes from either program" \
  same_bytes "$windows_folder/配置项目.ini" "$linux_folder/配置项目.ini"

# paylog.exe opens the Linux folder: the password prompt leads to the window.
opens_example() {
  local folder=$work/example-on-windows
  cp -r "$portable" "$folder"
  cp -r "$example"/. "$folder/"
  "$repo/tools/wine-run.sh" "$folder/paylog.exe" >"$work/example.log" 2>&1 &
  program_pid=$!
  local dialog window
  dialog=$(window_named '^请输入密码$') || return 1
  type_into "$dialog" example
  window=$(window_named '^工资计算与加班记录' 60) || return 1
  xdotool windowmove --sync "$window" 0 0
  xdotool windowsize --sync "$window" 1000 800
  sleep 2
  click "$window" "${grid_tab[@]}"; sleep 2
  shoot "windows-7-linux-example-grid"
  close_program "$window"
}
check "paylog.exe opens a log written on Linux" opens_example

# ---- 5. the installer -----------------------------------------------------

# Installs silently, as an administrator would, starts the installed
# program once and uninstalls again: the program's files come and go, the
# Start-menu entry with them, and the log the program made in the user's
# data folder (not in Program Files) stays.
installs_and_uninstalls() {
  local c=$WINEPREFIX/drive_c
  local installed="$c/Program Files/paylog"
  local entry="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/工资计算与加班记录.lnk"
  local data="$c/users/$(id -un)/AppData/Roaming/paylog"
  "$repo/tools/wine-run.sh" "$out/paylog-$version-setup.exe" /S >"$work/setup.log" 2>&1 || return 1
  [ -f "$installed/paylog.exe" ] && [ -f "$installed/Qt6Widgets.dll" ] &&
    [ -f "$installed/plugins/platforms/qwindows.dll" ] && [ -f "$entry" ] || {
    echo "not installed as expected" >&2; return 1; }
  "$repo/tools/wine-run.sh" "$installed/paylog.exe" >"$work/installed.log" 2>&1 &
  program_pid=$!
  local window
  window=$(first_start installed) || return 1
  close_program "$window"
  [ -f "$data/加班.EDB" ] && [ ! -e "$installed/加班.EDB" ] || {
    echo "the installed program did not keep its log in %APPDATA%\\paylog" >&2; return 1; }
  "$repo/tools/wine-run.sh" "$installed/uninstall.exe" /S "_?=C:\\Program Files\\paylog" \
    >>"$work/setup.log" 2>&1
  # Wine returns before the uninstaller has done its work: this waits for
  # every Windows process of the prefix to end.
  timeout 120 /usr/lib/wine/wineserver -w
  [ ! -e "$installed/paylog.exe" ] && [ ! -e "$entry" ] && [ -f "$data/加班.EDB" ] || {
    echo "uninstalling left the program or took the log" >&2; ls -R "$installed" >&2; return 1; }
}
check "the installer installs under Program Files and its uninstaller keeps the user's log" \
  installs_and_uninstalls

echo "screenshots: $shots"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
