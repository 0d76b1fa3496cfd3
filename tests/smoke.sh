#!/usr/bin/env bash
# Starts a program in the X server of $DISPLAY as a user would, finds its main window by its
# caption, checks its width, asks it to close and expects exit code 0.
set -u
program=$1 caption=$2 width=$3 xclose=$4
"$program" &
pid=$!
window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --name "^${caption}\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "FAIL: no window \"$caption\""
    kill "$pid" 2>/dev/null
    exit 1
fi
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
echo "window \"$caption\": $geometry"
case "$geometry" in
    "${width}x"*) ;;
    *) echo "FAIL: expected width $width"; kill "$pid"; exit 1 ;;
esac
"$xclose" "$window"
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: still running after close"
    kill "$pid"
    exit 1
fi
wait "$pid"
code=$?
echo "exit code $code"
[ "$code" -eq 0 ]
