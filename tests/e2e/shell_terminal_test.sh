#!/usr/bin/env bash
# The DOS shell gets the terminal as its standard input, output and error even when the
# program's own are redirected: started with its error output (and then also its standard
# output) in a file, the shell is interactive, shows its prompt and runs commands on the
# screen, and nothing of it lands in the file.
source "$(dirname "$0")/lib.sh"

install_program
# bash without start-up files, so the prompt is PS1 as given; bash itself decides whether it
# is interactive (its input and error output are terminals).
printf '#!/bin/sh\nexec /bin/bash --norc --noprofile\n' > "$WORK/ish"
chmod +x "$WORK/ish"
start_shell

run_shell_with() {
    local redirect="$1"
    type_line "PS1='inner> ' COMSPEC=$WORK/ish $WORK/bin/atrel $redirect; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    keys Enter
    wait_gone 'Welcome to Atrel'
    keys M-f
    wait_for 'DOS shell'
    keys d
    wait_for 'inner>'
    type_line 'echo "shell says $((6 * 7))"'
    wait_for 'shell says 42'
    type_line 'exit'
    wait_for 'File +Edit +Atrel'
    keys M-x
    wait_for 'Copyright'
    keys Enter
    wait_for 'rc=0'
    grep -q 'inner>\|shell says' "$WORK/log" && fail "the shell wrote into the redirected file"
    keys C-l
    type_line 'clear'
}

run_shell_with "2>$WORK/log"
run_shell_with "2>$WORK/log"' >/dev/null'
echo ok
