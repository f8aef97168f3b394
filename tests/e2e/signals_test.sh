#!/usr/bin/env bash
# SIGTERM and SIGHUP sent from outside end the program at once with 128 + the signal's
# number, and the terminal is left in its normal mode with the shell's screen back. A
# SIGTERM while a tool runs ends the program as promptly, with the tool hung up and none of
# its modes left on, and a second signal ends it at once, as cleanly; a save past the
# file-size limit is an ordinary write error.
source "$(dirname "$0")/lib.sh"

expect_sane_terminal() {
    type_line "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo END"
    wait_for '(^|[^-])icanon echo END'
}
flag() { tmux -L "$SOCKET" display -p -t "$PANE" "#{$1}"; }
# term_pending PID: a SIGTERM sent to the program waits to be taken.
term_pending() {
    local line
    while read -r line; do
        case "$line" in
            SigPnd:* | ShdPnd:*) (( 0x${line##*[[:space:]]} & 0x4000 )) && return 0 ;;
        esac
    done 2>/dev/null <"/proc/$1/status"
    return 1
}

install_program
start_shell
for sig in TERM HUP INT; do
    type_line "clear; $WORK/bin/atrel; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    kill -"$sig" "$(pane_program_pid atrel)"
    case $sig in TERM) code=143 ;; HUP) code=129 ;; INT) code=130 ;; esac
    wait_for "rc=$code"
    expect_sane_terminal
done

# A transliterator that turns on application cursor keys and then waits, with a child of
# its own; SIGTERM to the program while it runs.
printf 'hello\r\n' > "$WORK/a.txt"
printf '#!/bin/sh\nprintf "\\033[?1h"\necho $$ > "%s/tool.pid"\nsleep 30\n' "$WORK" > "$WORK/bin/t.exe"
chmod +x "$WORK/bin/t.exe"
type_line "clear; $WORK/bin/atrel a.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_row 1 "$WORK/a.txt.*1"
keys F7
wait_for 'Please Wait'
for _ in $(seq 1 600); do [ -s "$WORK/tool.pid" ] && break; sleep 0.05; done
[ "$(flag keypad_cursor_flag)" = 1 ] || fail "the tool's mode did not take"
kill -TERM "$(pane_program_pid atrel)"
wait_for 'rc=143'
screen | grep -q 'Stopped' && fail "the program was stopped instead of ending"
for _ in $(seq 1 600); do kill -0 "$(cat "$WORK/tool.pid")" 2>/dev/null || break; sleep 0.05; done
kill -0 "$(cat "$WORK/tool.pid")" 2>/dev/null && fail "the tool outlived the program"
[ "$(flag keypad_cursor_flag) $(flag alternate_on) $(flag mouse_any_flag)" = "0 0 0" ] ||
    fail "modes outlived the program"
expect_sane_terminal

# Two SIGTERMs while a DOS shell that ignores hang-ups runs: the second ends the program from
# the signal handler, which still takes the terminal back, removes the swap file and
# restores the terminal.
printf '#!/bin/sh\ntrap "" HUP\necho $$ > "%s/shell.pid"\nexec sleep 30\n' "$WORK" > "$WORK/shell.sh"
chmod +x "$WORK/shell.sh"
type_line "clear; COMSPEC=$WORK/shell.sh $WORK/bin/atrel; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
enter_dos_shell
pid="$(pane_program_pid atrel)"
kill -TERM "$pid"
# The second comes once the first has been taken, so that the program gets two.
for _ in $(seq 1 600); do term_pending "$pid" || break; sleep 0.05; done
kill -TERM "$pid" 2>/dev/null || true
wait_for 'rc=143'
kill "$(cat "$WORK/shell.pid")" 2>/dev/null || true
[ -e "$CACHE/Atrel.swp" ] && fail "the swap file was left behind"
[ "$(flag alternate_on) $(flag mouse_any_flag)" = "0 0" ] || fail "modes outlived the program"
expect_sane_terminal

# Under a file-size limit of 2 KiB, saving a longer text fails like any write: the box, the
# program still running, the file and its directory as they were.
head -c 3000 /dev/zero | tr '\0' 'x' > "$WORK/big.txt"
cp "$WORK/big.txt" "$WORK/big.orig"
type_line "clear; (ulimit -f 2; $WORK/bin/atrel big.txt); echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_row 1 "$WORK/big.txt.*1"
keys -l 'Y'
keys F2
wait_for 'Error writing file'
keys Enter
wait_gone 'Error writing file'
cmp -s "$WORK/big.txt" "$WORK/big.orig" || fail "the file was changed by the failed save"
ls -a "$WORK" | grep -q '^\.atrel-' && fail "a temporary file was left: $(ls -a "$WORK")"
keys M-x
wait_for 'been modified'
keys n
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
