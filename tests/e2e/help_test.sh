#!/usr/bin/env bash
# Context help in a real terminal: without a help file F1 says so; with AtrelEnv.HLP beside
# the program, F1 on the empty desktop shows the editor's topic, Enter follows the selected
# cross-reference and Backspace comes back, Esc closes it, and F1 on a highlighted menu item
# shows that item's topic with the menu still open behind it.
source "$(dirname "$0")/lib.sh"

HELP_FILE="$(dirname "$ATREL_BIN")/AtrelEnv.HLP"
[ -s "$HELP_FILE" ] || fail "the build left no help file beside the program: $HELP_FILE"

install_program
start_shell
type_line "$WORK/bin/atrel; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'

keys F1
wait_for 'Could not open help file\.'
keys Enter
wait_gone 'Could not open help file\.'

# The file is looked for afresh at every request.
cp "$HELP_FILE" "$WORK/bin/AtrelEnv.HLP"
keys F1
wait_for '═ The editor ═'
wait_for 'This is the help for the editor windows'
keys Enter
wait_for '═ The File menu ═'
keys BSpace
wait_for '═ The editor ═'
keys Escape
wait_gone '═ The editor ═'

keys M-f
wait_for 'Create a new file for editing'
keys Down
wait_for 'Open a file for editing'
keys F1
wait_for '═ Open a file ═'
wait_for 'F3 opens the "Open a file" dialog'
keys Escape
wait_gone '═ Open a file ═'
wait_for 'Retrieve\.\.\.'
keys Escape
wait_gone 'Retrieve\.\.\.'
wait_for 'This menu contains file and DOS features'
keys Escape
wait_gone 'This menu contains file and DOS features'

keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo "ok"
