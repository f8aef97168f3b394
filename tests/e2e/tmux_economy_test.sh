#!/usr/bin/env bash
# tmux gives erased cells only the current background (their foreground is its default), so
# there the program must draw every blank itself. The same session is sent twice, once with
# every economy tmux takes and once with ATREL_OUTPUT=plain (cursor positions, colours and
# characters only); after each step the pane, captured with its colours and trailing blanks,
# must be the same cell for cell, blanks' foregrounds included. tmux leaves erased cells out of
# its capture, so an erase where the program should have drawn shows as a missing cell.
source "$(dirname "$0")/lib.sh"

install_program
for i in $(seq -w 1 120); do
    printf 'line %s of the text, with words to move %s and a little more text here\r\n' "$i" "$i"
done > "$WORK/long.txt"
for i in $(seq -w 1 30); do printf 'second file %s\r\n' "$i"; done > "$WORK/b.txt"

capture() { tmux -L "$SOCKET" capture-pane -p -e -N -t "$PANE" | sed 1d; }
# The pane once it has stopped changing: alike for a quarter of a second (a resize is
# redrawn once its burst of signals is over), the clock's row aside.
settled() {
    local last="" now same=0
    for _ in $(seq 1 200); do
        now="$(capture)"
        if [ -n "$now" ] && [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 5 ] && { printf '%s\n' "$now"; return; }
        else
            same=0
        fi
        last="$now"
        sleep 0.05
    done
    printf '%s\n' "$last"
}

steps=(
    "Enter" "M-f" "Down Down" "Escape" "F5" "F6" "C-F5" "Right Right Down" "Enter"
    "type:typing in a window " "Down Down Down Down" "type:abc" "BSpace BSpace DC DC" "C-y"
    "NPage" "C-Home" "End" "F6" "F5" "Down Down Down Down Down Down Down Down Down Down Down"
    "Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down"
    "type:xyz" "Enter" "PPage" "F1" "Escape" "size:100x30" "type:wider " "size:60x20" "Up"
)

run() {
    local mode="$1" out="$2" step i=0
    mkdir -p "$out"
    start_shell
    type_line "$mode bin/atrel long.txt b.txt; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    for step in "${steps[@]}"; do
        case "$step" in
            type:*) keys -l "${step#type:}" ;;
            size:*) local s="${step#size:}"; resize "${s%x*}" "${s#*x}" ;;
            *) keys $step ;;
        esac
        i=$((i + 1))
        settled > "$out/$i"
    done
    keys M-x
    wait_for 'Save'
    keys n n n
    wait_for 'Copyright'
    keys Enter
    wait_for 'rc=0'
    tmux -L "$SOCKET" kill-server
    rm -f "$WORK"/*.save
}

run "" "$WORK/economies"
run "ATREL_OUTPUT=plain" "$WORK/plain"
python3 "$(dirname "$0")/compare_screens.py" sgr "$WORK/economies" "$WORK/plain" "${#steps[@]}" ||
    fail "the economies left another screen than the plain output"
grep -q 'second file' "$WORK/economies/${#steps[@]}" || fail "the session showed nothing"
echo ok
