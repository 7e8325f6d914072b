#!/usr/bin/env bash
# Runs a Windows test program under Wine with an X display of its own.
# Usage: run-under-wine.sh <program.exe> [arguments...]; WINEPREFIX names the Wine prefix (created on
# first use). Starts Xvfb on a free display, runs the program, stops Wine and Xvfb again and returns
# the program's exit code.
set -u

program=$1
shift
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix to use}"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko installer prompts while the prefix is made.
export WINEDLLOVERRIDES="mscoree=;mshtml="
mkdir -p "$WINEPREFIX"

display_file=$(mktemp)
xvfb_pid=
cleanup() {
    wineserver -k >/dev/null 2>&1
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -f "$display_file"
}
trap cleanup EXIT
# A stopped run (ctest timeout, Ctrl-C) still stops Wine and Xvfb.
trap 'exit 143' TERM
trap 'exit 130' INT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "run-under-wine: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$display_file" ]; then
    echo "run-under-wine: Xvfb reported no display" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$display_file")"

wine "$program" "$@"
status=$?
exit "$status"
