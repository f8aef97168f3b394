#!/usr/bin/env bash
# In a real xterm, which has left and right margins: the program finds them, and typing inside
# a line, Backspace, one-line scrolls and PgUp/PgDn of a full-width window then leave the
# screen exactly as it should be, the scroll bar in the last column included. The bytes are
# recorded on the way (script), to show the margins were really in use. A DOS shell gets the
# terminal without them (its lines fill all 80 columns) and the screen comes back whole.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xterm_lib.sh"

install_program
for i in $(seq -w 1 80); do printf 'line %s of the text, with words to move %s\r\n' "$i" "$i"; done \
    > "$WORK/long.txt"
# The DOS shell: an 80-column line, then it waits for Enter.
cat > "$WORK/shell.sh" <<'SH'
#!/bin/sh
printf '%079dX\n' 0
read line
SH
chmod +x "$WORK/shell.sh"
start_xterm "COMSPEC='$WORK/shell.sh' script -q -f -c 'bin/atrel long.txt' '$WORK/typescript'"
wait_for 'Welcome to Atrel'
xkeys Return
wait_gone 'Welcome to Atrel'
wait_row 2 '^║line 01 of the text'

bar='[░▒▓■↑↓▲▼]$'
xkeys Down Down Right Right Right Right Right
xtype 'XYZ'
wait_row 4 "^║line XYZ03 of the text, with words to move 03 +$bar"
xkeys BackSpace BackSpace
wait_row 4 "^║line X03 of the text, with words to move 03 +$bar"

for _ in $(seq 1 25); do xkeys Down; done
wait_row 22 '^║line 28 of the text'
rows="$(screen)"
for r in $(seq 2 22); do
    n=$(printf '%02d' $((r + 6)))
    sed -n "$((r + 1))p" <<<"$rows" | grep -Eq "^║line $n of the text, with words to move $n +$bar" ||
        fail "row $r should show line $n and the scroll bar: $(sed -n "$((r + 1))p" <<<"$rows")"
done
xkeys Prior
wait_row 2 '^║line 0?[0-9] of the text|^║line X03'
xkeys Next Next
wait_row 2 '^║line [0-9]+ of the text'
wait_row 22 "^║line [0-9]+ of the text, with words to move [0-9]+ +$bar"

xkeys alt+f
wait_for 'DOS shell'
xkeys d
wait_for '^0{79}X$'
xkeys Return
wait_row 22 "^║line [0-9]+ of the text, with words to move [0-9]+ +$bar"
xkeys Down
wait_row 22 "^║line [0-9]+ of the text, with words to move [0-9]+ +$bar"

xkeys alt+x
wait_for 'Save'
xkeys n
wait_for 'Copyright'
xkeys Return
for _ in $(seq 1 600); do kill -0 "$XTERM_PID" 2>/dev/null || break; sleep 0.05; done
grep -q $'\e\\[?69h' "$WORK/typescript" || fail "margins were not turned on"
grep -q $'\e\\[1;79s' "$WORK/typescript" || fail "no right margin was set"
grep -q $'\e\\[?69l' "$WORK/typescript" || fail "margins were not turned off on the way out"
echo ok
