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

# The pane with its colours and trailing blanks, the clock's row aside; a step's screen is
# kept once the program has drawn all of the step (settled_screen).
capture() { tmux -L "$SOCKET" capture-pane -p -e -N -t "$PANE" | sed 1d; }
screen_state() { capture; }

steps=(
    "Enter" "M-f" "Down Down" "Escape" "F5" "F6" "C-F5" "Right Right Down" "Enter"
    "type:typing in a window " "Down Down Down Down" "type:abc" "BSpace BSpace DC DC" "C-y"
    "NPage" "C-Home" "End" "F6" "F5" "Down Down Down Down Down Down Down Down Down Down Down"
    "Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down"
    "type:xyz" "Enter" "PPage" "F1" "Escape" "size:100x30" "type:wider " "size:60x20" "Up"
)

run() {
    local mode="$1" out="$2" step i=0 pid reads size="80 25"
    mkdir -p "$out"
    start_shell
    type_line "$mode bin/atrel long.txt b.txt; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    pid="$(pane_program_pid atrel)" || fail "no program running"
    settled_screen screen_state "$pid" "" $size >/dev/null  # the first screen is whole
    for step in "${steps[@]}"; do
        reads="$(program_reads "$pid")"
        case "$step" in
            type:*) keys -l "${step#type:}" ;;
            size:*) local s="${step#size:}"; size="${s%x*} ${s#*x}"; resize $size ;;
            *) keys $step ;;
        esac
        i=$((i + 1))
        settled_screen screen_state "$pid" "$reads" $size > "$out/$i"
    done
    keys M-x
    wait_for 'Save'
    keys n n n
    wait_for 'Copyright'
    keys Enter
    wait_for 'rc=0'
    end_server
    rm -f "$WORK"/*.save
}

run "" "$WORK/economies"
run "ATREL_OUTPUT=plain" "$WORK/plain"
python3 "$(dirname "$0")/compare_screens.py" sgr "$WORK/economies" "$WORK/plain" "${#steps[@]}" ||
    fail "the economies left another screen than the plain output"
grep -q 'second file' "$WORK/economies/${#steps[@]}" || fail "the session showed nothing"
echo ok
