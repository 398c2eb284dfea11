#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, quietly, with the MinGW
# runtime DLLs (libstdc++, libgcc, winpthread) on its DLL path: the build's
# generators and the test programs use it. WINEPREFIX (default
# build-windows/wine in the repository) holds Wine's own state.
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$repo/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine's first start in a new prefix asks for Mono and Gecko, which nothing
# here needs.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$WINEPREFIX"

windows_path() { echo "Z:${1//\//\\}"; }
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)${WINEPATH:+;$WINEPATH}"
exec /usr/lib/wine/wine64 "$@"
