#!/usr/bin/env bash
# SIGTERM and SIGHUP sent from outside end the program at once with 128 + the signal's
# number, and the terminal is left in its normal mode with the shell's screen back.
source "$(dirname "$0")/lib.sh"

install_program
start_shell
for sig in TERM HUP INT; do
    type_line "clear; $WORK/bin/atrel; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    pkill -"$sig" -f "^$WORK/bin/atrel\$"
    case $sig in TERM) code=143 ;; HUP) code=129 ;; INT) code=130 ;; esac
    wait_for "rc=$code"
    type_line "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo END"
    wait_for '(^|[^-])icanon echo END'
done
echo ok
