#!/usr/bin/env bash
# The program of the Debian package, run as root from where an install puts
# it (a system folder), keeps its data in the user's data folder (XDG) and
# never writes beside itself; a log found beside it (a portable copy's,
# say) is not silently replaced by a new one there: the program waits for
# the user's answer before it makes any log.
#
# The program goes to /usr/local/bin inside a mount namespace of this test
# alone (a tmpfs over that folder), so the machine's own folders are never
# touched.
#
# Usage: check_installed_data_folder.sh DEB_DIR WORK_DIR MAKE_EXAMPLE_LOG
# Exits 77 (skipped) where it cannot be root with a mount namespace.
set -euo pipefail

if [ "${1:-}" = inside ]; then
  shift
  root=$1 work=$2 seed=$3
  place=/usr/local/bin
  mount -t tmpfs -o mode=0755 tmpfs "$place"
  cp "$root/usr/bin/paylog" "$place/paylog"
  home=$work/home
  data=$home/.local/share/paylog
  program_pid=""
  trap '[ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null; true' EXIT
  fail() {
    echo "FAILED: $*" >&2
    sed 's/^/  program: /' "$work/program.out" >&2 || true
    exit 1
  }
  start() {
    env QT_QPA_PLATFORM=offscreen HOME="$home" XDG_DATA_HOME="$home/.local/share" \
      XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
      XDG_RUNTIME_DIR="$work/runtime" "$place/paylog" >"$work/program.out" 2>&1 &
    program_pid=$!
  }
  end() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
  }
  beside() { ls -A "$place" | tr '\n' ' '; }

  # A first start: the data folder is made (the log follows once a password
  # is set, which the prompt waits for), and nothing beside the program.
  start
  for _ in $(seq 300); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended at start-up"
    [ -d "$data" ] && break
    sleep 0.1
  done
  [ -d "$data" ] || fail "no data folder $data within 30 s"
  sleep 1
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended at its first password prompt"
  [ "$(beside)" = "paylog " ] || fail "written beside the installed program: $(beside)"
  end
  [ "$(beside)" = "paylog " ] || fail "left beside the installed program: $(beside)"

  # A log beside the program: the program asks about it and waits; no new
  # log is made in the data folder meanwhile, and the found one is untouched.
  rm -rf "$data"
  cp "$seed/加班.EDB" "$place/加班.EDB"
  start
  for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended instead of asking"
    [ -z "$(find "$data" -maxdepth 1 -iname '加班.edb' 2>/dev/null)" ] ||
      fail "a second log was made in $data without asking"
    sleep 0.1
  done
  end
  cmp -s "$seed/加班.EDB" "$place/加班.EDB" || fail "the log beside the program was changed"
  [ "$(beside)" = "paylog 加班.EDB " ] || fail "written beside the installed program: $(beside)"
  echo "data went to $data; nothing was written beside $place/paylog"
  exit 0
fi

deb_dir=$1 work=$2 make_log=$3
skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "needs root to run the program from a system folder"
unshare --mount true 2>/dev/null || skip "no mount namespace can be made here"

debs=("$deb_dir"/paylog_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAILED: expected one paylog_*.deb in $deb_dir" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/root" "$work/home" "$work/runtime" "$work/seed"
chmod 700 "$work/runtime"
dpkg-deb -x "${debs[0]}" "$work/root"
"$make_log" "$work/seed" example-pw >/dev/null
exec unshare --mount --propagation private bash "$0" inside "$work/root" "$work" "$work/seed"
