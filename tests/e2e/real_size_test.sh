#!/usr/bin/env bash
# The terminal's own size in a real terminal: an 80x24 pane shows the status line and the
# clock; shrinking keeps the window and the bars in view, a pane too small gets the one-line
# notice, and growing again brings everything back. The clock and the free-memory count give
# way to the titles and keys they would cover.
source "$(dirname "$0")/lib.sh"

install_program
start_shell
resize 80 24
type_line "$WORK/bin/atrel; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
wait_row 23 '^ Alt-X Exit.* [0-9]+ *$'
wait_row 0 '^.{71}[0-9]{2}:[0-9]{2}:[0-9]{2}$'

keys M-f
wait_for 'New'
keys n
wait_for 'Untitled'

resize 60 20
# The keys reach where the free-memory count would be: it gives way to them.
wait_row 19 '^ Alt-X Exit.*F10  Menu *$'
wait_row 0 '^.{51}[0-9]{2}:[0-9]{2}:[0-9]{2}$'
wait_row 1 'Untitled'

# Too narrow for the clock and the roomy bar: every title shows, closed up.
resize 44 14
wait_row 0 '^. File Edit Atrel Window Options Desktop *$'
wait_row 1 'Untitled'

resize 30 10
wait_row 0 '^Atrel needs 40x12 or more'

resize 80 24
wait_row 23 '^ Alt-X Exit.* [0-9]+ *$'
wait_row 1 'Untitled'

keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
