#!/usr/bin/env bash
# A first run in a real terminal: the start-up screen, the menus by F10 and Alt+letter with
# their hints, Save Options writing Atrel.CFG beside the program, and Alt+X with the copyright
# box, after which the shell prompt returns with the terminal in its normal mode.
source "$(dirname "$0")/lib.sh"

install_program
start_shell
type_line "$WORK/bin/atrel; echo rc=\$?"

wait_for 'Welcome to Atrel'
expect_row 0 'File +Edit +Atrel +Window +Options +Desktop'
expect_row 0 '[0-9]{2}:[0-9]{2}:[0-9]{2} *$'
expect_row 24 'Alt-X Exit'
expect_row 24 'F10 +Menu'
expect_row 24 '[0-9]+ *$'

keys Enter
wait_gone 'Welcome to Atrel'

# Alt+F opens the File menu with the first item's hint on the status line.
keys M-f
wait_for 'Create a new file for editing'
screen | grep -q 'Open\.\.\. .*F3' || fail "File menu lacks Open... F3"
keys Down
wait_for 'Open a file for editing'
keys Escape
wait_gone 'Open a file for editing'

# F10 highlights the bar; Right and Down open the Edit menu.
keys F10
keys Right Down
wait_for 'Undo last operation'
keys Escape
wait_for 'This menu contains Cut/Paste'
keys Escape
wait_gone 'This menu contains Cut/Paste'

# Options, Save Options writes the 14 options beside the program.
keys M-o
wait_for 'Save Options   to Atrel\.CFG'
keys s
for _ in $(seq 1 600); do [ -s "$WORK/bin/Atrel.CFG" ] && break; sleep 0.05; done
[ -s "$WORK/bin/Atrel.CFG" ] || fail "Atrel.CFG was not written"
head -c 15 "$WORK/bin/Atrel.CFG" | od -An -tx1 | tr -s ' ' | grep -q '03 74 78 74 03 74 61 6d 03 62 61 6b 01 30' \
    || fail "Atrel.CFG does not start with the default extensions"

# Alt+X shows the copyright box, then the program ends and the shell is back to normal.
keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
type_line "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo END"
wait_for '(^|[^-])icanon echo END'
echo "ok"
