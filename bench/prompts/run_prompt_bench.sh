#!/usr/bin/env bash
# Runs prompt_bench on a private X server with three monitors of different sizes (Xorg with the dummy
# video driver, RandR monitors 1280x800, 1920x1080 and 1024x768 side by side) and openbox, or with
# --one on a single 1920x1080 monitor. Usage: run_prompt_bench.sh <path to prompt_bench> [--one]
set -euo pipefail
bench=${1:?usage: run_prompt_bench.sh <prompt_bench> [--one]}
one=${2:-}
work=$(mktemp -d)
cleanup() {
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xorg:-}" ] && kill "$xorg" 2>/dev/null && wait "$xorg" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/xorg.conf" <<CONF
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 4224 1080
    EndSubSection
EndSection
CONF

# A free display number from 90 up.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
/usr/lib/xorg/Xorg ":$display" -config "$work/xorg.conf" -configdir "$work" -logfile "$work/xorg.log" \
    -nolisten tcp -noreset >/dev/null 2>&1 &
xorg=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xrandr >/dev/null 2>&1 && break; sleep 0.1; done
xrandr --fb 4224x1080
if [ "$one" = "--one" ]; then
    xrandr --setmonitor ONE 1920/508x1080/286+0+0 DUMMY0
else
    xrandr --setmonitor LEFT 1280/338x800/211+0+0 DUMMY0
    xrandr --setmonitor MIDDLE 1920/508x1080/286+1280+0 none
    xrandr --setmonitor RIGHT 1024/271x768/203+3200+0 none
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    QT_QPA_PLATFORM=xcb "$bench"
