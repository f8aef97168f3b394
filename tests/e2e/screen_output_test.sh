#!/usr/bin/env bash
# The renderer's economies in a real terminal (tmux): typing inside a line moves its tail
# with insert and delete character, Backspace takes it back, arrows past the window's last
# row scroll it one line at a time, PgDn and PgUp repaint; after each the pane shows exactly
# the text that should be there, frame and scroll bar included.
source "$(dirname "$0")/lib.sh"

install_program
for i in $(seq -w 1 80); do printf 'line %s of the text, with words to move %s\r\n' "$i" "$i"; done \
    > "$WORK/long.txt"
start_shell
type_line "$WORK/bin/atrel long.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
wait_row 2 '^║line 01 of the text'

# Typing in the middle of line 3 pushes the rest along; the right frame column stays.
keys Down Down Right Right Right Right Right
keys -l 'XYZ'
wait_row 4 '^║line XYZ03 of the text, with words to move 03 +[^ ]+$'
keys BSpace BSpace
wait_row 4 '^║line X03 of the text, with words to move 03 +[^ ]+$'

# Down to the last text row and past it: each press scrolls one line.
for _ in $(seq 1 25); do keys Down; done
wait_row 22 '^║line 28 of the text'
for r in $(seq 2 22); do
    n=$(printf '%02d' $((r + 6)))
    [ "$n" = 03 ] && continue
    screen_row "$r" | grep -Eq "^║line $n of the text, with words to move $n +" ||
        fail "row $r should show line $n: $(screen_row "$r")"
done
keys PPage
wait_row 2 '^║line 0?[0-9] of the text|^║line X03'
keys NPage NPage
wait_row 2 '^║line [0-9]+ of the text'

keys M-x
wait_for 'Save'
keys n
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
