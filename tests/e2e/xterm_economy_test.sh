#!/usr/bin/env bash
# Two ways of sending the same session to a real xterm must leave the same screen: once with
# every economy and the left/right margins xterm offers, once with ATREL_OUTPUT=plain (cursor
# positions, colours and characters only). After each step (resizes, clicks, drags and the
# wheel included) the screen, dumped by xterm with its colours, is compared cell by cell:
# letter, foreground and background of every cell, blanks included (xterm shows a blank's
# foreground as soon as it reverses the cell, in its selection or under a block cursor).
# The clock's row is left out. A step that ends in "=REGEX" must leave a row matching it, in
# both runs: the mouse steps prove so that they reached the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xterm_lib.sh"

install_program
write_economy_texts

steps=(
    "Return"
    "click:4,0=DOS shell" "Escape Escape"      # a click on File opens its menu
    "wheel:40,10,5=^║second file 04"           # the wheel scrolls the window three lines
    "click:12,4= 6:12 "                         # a click puts the caret there
    "drag:1,5,8,5" "ctrl+Delete=^║f?ile 07 "   # a drag selects, Ctrl+Del clears it
    "alt+f" "Down Down" "Escape Escape" "alt+o" "Escape" "F5" "F6"
    "ctrl+F5" "Right Right Right Down" "shift+Left shift+Left" "Return" "alt+w" "Escape"
    "type:typing in a window " "Down Down Down Down Down Down" "type:abc"
    "BackSpace BackSpace Delete Delete" "ctrl+y" "Next Next" "ctrl+Home" "End" "F6" "F5"
    "Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down"
    "Down Down Down Down Down Down Down Down Down Down Down Down Down" "type:xyz" "Return"
    "type:new line" "Up Up Up" "Prior" "F1" "Escape"
    "size:1000x520" "type:wider " "Down Down BackSpace" "size:420x260" "type:narrow" "Next"
    "size:644x429" "Up Up" "type:x"
)

xterm_record_steps "$WORK/economies" "bin/atrel long.txt b.txt"
xterm_record_steps "$WORK/plain" "ATREL_OUTPUT=plain bin/atrel long.txt b.txt"

python3 "$(dirname "$0")/compare_screens.py" html "$WORK/economies" "$WORK/plain" "${#steps[@]}" ||
    fail "the economies left another screen than the plain output"
grep -q . "$WORK/economies/$((${#steps[@]}))" || fail "nothing was printed"
echo ok
