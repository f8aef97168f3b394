#!/usr/bin/env bash
# Mouse and terminal size in a real terminal: clicking a menu title opens its box, clicking an
# item runs it (Save Options writes Atrel.CFG), and a resized terminal moves the clock and the
# free-memory count to the new edges.
source "$(dirname "$0")/lib.sh"

# SGR mouse report for button b at 0-based column x, row y; press (M) or release (m).
mouse() { keys -l "$(printf '\e[<%d;%d;%d%s' "$1" $(($2 + 1)) $(($3 + 1)) "$4")"; }
click() { mouse 0 "$1" "$2" M; mouse 0 "$1" "$2" m; }

install_program
start_shell
type_line "$WORK/bin/atrel; echo rc=\$?"
wait_for 'Welcome to Atrel'
click 37 15            # the start-up box's OK button
wait_gone 'Welcome to Atrel'

col=$(screen_row 0 | grep -bo 'Options' | head -1 | cut -d: -f1)
click "$col" 0
wait_for 'Save Options   to Atrel\.CFG'
row=$(screen | grep -n 'Save Options   to Atrel' | head -1 | cut -d: -f1)
click $((col + 3)) $((row - 1))
for _ in $(seq 1 600); do [ -s "$WORK/bin/Atrel.CFG" ] && break; sleep 0.05; done
[ -s "$WORK/bin/Atrel.CFG" ] || fail "clicking Save Options wrote no Atrel.CFG"
wait_gone 'Save Options   to Atrel\.CFG'

resize 100 30
wait_row 29 '^ Alt-X Exit.* [0-9]+ *$'
wait_row 0 '^.{91}[0-9]{2}:[0-9]{2}:[0-9]{2} *$'

keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
