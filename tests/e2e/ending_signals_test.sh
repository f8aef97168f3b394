#!/usr/bin/env bash
# Every signal that would end a full-screen program uncaught (SIGUSR1, SIGUSR2, SIGVTALRM,
# SIGPROF, SIGXCPU, SIGALRM, SIGIO, a real-time one) leaves the terminal as the shell had it
# (normal mode, main screen, cursor shown, no mouse reporting) after p.exe's viewer,
# Learn.exe and the environment itself, and ends the program by that very signal: the
# shell says so and its status is 128 + the signal's number. The environment keeps the
# unsaved text in its .save file first, as on SIGTERM.
source "$(dirname "$0")/lib.sh"
P_EXE="$(dirname "$ATREL_BIN")/p.exe"
LEARN_EXE="$(dirname "$ATREL_BIN")/Learn.exe"
[ -x "$P_EXE" ] && [ -x "$LEARN_EXE" ] || fail "no p.exe or Learn.exe beside $ATREL_BIN"

flag() { tmux -L "$SOCKET" display -p -t "$PANE" "#{$1}"; }
expect_sane_terminal() {
    [ "$(flag alternate_on) $(flag cursor_flag) $(flag mouse_any_flag)" = "0 1 0" ] ||
        fail "after $1: alternate screen, cursor, mouse: $(flag alternate_on) $(flag cursor_flag) $(flag mouse_any_flag)"
    type_line "clear; stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo END"
    wait_for '(^|[^-])icanon echo END'
}
# The pid of the program the pane's shell runs in the foreground, by its name.
program_pid() { pgrep -P "$(tmux -L "$SOCKET" display -p -t "$PANE" '#{pane_pid}')" -x "$1"; }

# signal name | its number | what bash says of a program it ended
signals=(
    "USR1|10|User defined signal 1"
    "USR2|12|User defined signal 2"
    "VTALRM|26|Virtual timer expired"
    "PROF|27|Profiling timer expired"
    "XCPU|24|CPU time limit exceeded"
    "ALRM|14|Alarm clock"
    "IO|29|I/O possible"
    "RTMIN|34|Real-time signal 0"
)

install_program
for i in $(seq 1 60); do printf 'வணக்கம் ஸ்ரீ %d\r\n' "$i"; done > "$WORK/V.tam"
printf 'hello\r\n' > "$WORK/a.txt"
start_shell
type_line "ulimit -c 0"  # SIGXCPU would dump a core

# run_and_signal NAME COMMAND SCREEN: starts COMMAND, waits for SCREEN, sends each signal.
run_and_signal() {
    local name="$1" command="$2" shown="$3" row sig number said pid
    for row in "${signals[@]}"; do
        IFS='|' read -r sig number said <<<"$row"
        type_line "clear; $command; echo rc=\$?"
        wait_for "$shown"
        pid="$(program_pid "$name")" || fail "no $name running"
        kill -"$sig" "$pid"
        wait_for "rc=$((128 + number))"
        screen | grep -q "$said" || fail "$name did not end by SIG$sig"
        expect_sane_terminal "$name and SIG$sig"
    done
}

run_and_signal p.exe "LANG=C.UTF-8 $P_EXE V.tam vga" 'Page 1 of'
run_and_signal Learn.exe "LANG=C.UTF-8 XDG_STATE_HOME=$WORK/state $LEARN_EXE" '> 1  Vowels'

# The environment: a modified text is kept in its .save file, then the signal ends it.
type_line "clear; $WORK/bin/atrel a.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_row 1 "$WORK/a.txt.*1"
keys -l 'X'
wait_for 'Xhello'
kill -USR1 "$(program_pid atrel)"
wait_for 'rc=138'
screen | grep -q 'is saved in' || fail "no word of the .save file"
screen | grep -q 'User defined signal 1' || fail "atrel did not end by SIGUSR1"
[ "$(head -c 6 "$WORK/a.txt.save")" = "Xhello" ] || fail "the .save file holds: $(cat "$WORK/a.txt.save")"
[ "$(cat "$WORK/a.txt")" = "hello"$'\r' ] || fail "a.txt was changed"
expect_sane_terminal "atrel and SIGUSR1"
for sig in XCPU ALRM; do
    type_line "clear; $WORK/bin/atrel; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    kill -"$sig" "$(program_pid atrel)"
    wait_for 'rc=1[0-9][0-9]'
    expect_sane_terminal "atrel and SIG$sig"
done
echo "ending_signals_test passed"
