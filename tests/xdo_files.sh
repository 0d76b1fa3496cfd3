#!/usr/bin/env bash
# Drives a real program in the X server of $DISPLAY with xdotool, as a user at the keyboard:
# an import of a missing file (its error box shows and is closed with Enter), an export that
# shows the sample unchanged, an import of a good file, and an export that gives it back.
# Arguments: program, main window caption, error box caption, xclose, the line and the number
# of lines the start-up sample exports as (printf format), a good file's contents (the same).
set -u
program=$1 caption=$2 title=$3 xclose=$4 startLine=$5 startLines=$6 good=$7
dir=$(mktemp -d)
pid=""
fail() {
    echo "FAIL: $*"
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$dir"
    exit 1
}
# window NAME [TENTHS]: the id of the window named exactly NAME, waited for up to 10 s (or
# TENTHS tenths of a second).
window() {
    local id
    for _ in $(seq 1 "${2:-100}"); do
        id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# gone NAME: waits up to 10 s until no window is named NAME.
gone() {
    for _ in $(seq 1 100); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
# written FILE: waits up to 10 s for FILE.
written() {
    for _ in $(seq 1 100); do
        [ -f "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# focus ID: gives the window the keyboard focus. Without a window manager the focus can be
# refused for a moment after a modal window has closed (BadMatch); it is asked again.
focus() {
    for _ in $(seq 1 50); do
        xdotool windowfocus --sync "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
# command KEYS DIALOG PATH: the command's keys in the main window, PATH typed into its dialog.
command() {
    # Right after a modal window has closed, a key can reach the main window before it is
    # active again and be lost: the command is asked again until its dialog shows.
    local dialog=""
    for _ in 1 2 3; do
        focus "$main" || fail "the main window takes no focus"
        xdotool key "$1"
        dialog=$(window "$2" 40) && break
    done
    [ -n "$dialog" ] || fail "no dialog \"$2\""
    focus "$dialog" || fail "dialog \"$2\" takes no focus"
    xdotool key ctrl+a type --delay 2 "$3"
    # A slow program may still show the name's completion list when Return comes, which
    # Return then only closes: the name is confirmed again while the dialog stays.
    for _ in 1 2 3; do
        xdotool key Return
        for _ in $(seq 1 30); do
            xdotool search --name "^$2\$" >/dev/null 2>&1 || return 0
            sleep 0.1
        done
        focus "$dialog" || break
    done
    fail "dialog \"$2\" still open"
}

printf "$good" >"$dir/good.txt"
# Qt's file dialog keeps its settings (the last folder visited) in the test's folder.
XDG_CONFIG_HOME=$dir "$program" &
pid=$!
main=$(window "$caption") || fail "no window \"$caption\""

command ctrl+i "Импорт выборки" "$dir/missing.txt"
box=$(window "$title") || fail "no error box for a missing file"
xdotool windowfocus --sync "$box" key Return
gone "$title" || fail "error box still open"
command ctrl+e "Экспорт выборки" "$dir/unchanged.txt"
written "$dir/unchanged.txt" || fail "nothing exported"
cmp "$dir/unchanged.txt" <(for _ in $(seq 1 "$startLines"); do printf "$startLine"; done) \
    || fail "the sample changed after a failed import"

command ctrl+i "Импорт выборки" "$dir/good.txt"
command ctrl+e "Экспорт выборки" "$dir/back.txt"
written "$dir/back.txt" || fail "nothing exported"
cmp "$dir/back.txt" "$dir/good.txt" || fail "the imported sample did not come back"
xdotool search --name "^$title\$" >/dev/null 2>&1 && fail "an error box is open"

"$xclose" "$main"
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running after close"
wait "$pid"
code=$?
pid=""
rm -rf "$dir"
echo "exit code $code"
[ "$code" -eq 0 ]
