#!/usr/bin/env bash
# tmux gives erased cells only the current background (their foreground is its default), so
# there the program must draw every blank itself. The same session is sent twice, once with
# every economy tmux takes and once with ATREL_OUTPUT=plain (cursor positions, colours and
# characters only); after each step the pane, captured with its colours and trailing blanks,
# must be the same cell for cell, blanks' foregrounds included. tmux leaves erased cells out of
# its capture, so an erase where the program should have drawn shows as a missing cell.
source "$(dirname "$0")/lib.sh"

install_program
write_economy_texts

steps=(
    "Enter" "M-f" "Down Down" "Escape" "F5" "F6" "C-F5" "Right Right Down" "Enter"
    "type:typing in a window " "Down Down Down Down" "type:abc" "BSpace BSpace DC DC" "C-y"
    "NPage" "C-Home" "End" "F6" "F5" "Down Down Down Down Down Down Down Down Down Down Down"
    "Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down"
    "type:xyz" "Enter" "PPage" "F1" "Escape" "size:100x30" "type:wider " "size:60x20" "Up"
)

record_steps "$WORK/economies" "bin/atrel long.txt b.txt" pane_cells
record_steps "$WORK/plain" "ATREL_OUTPUT=plain bin/atrel long.txt b.txt" pane_cells
python3 "$(dirname "$0")/compare_screens.py" sgr "$WORK/economies" "$WORK/plain" "${#steps[@]}" ||
    fail "the economies left another screen than the plain output"
grep -q 'second file' "$WORK/economies/${#steps[@]}" || fail "the session showed nothing"
echo ok
