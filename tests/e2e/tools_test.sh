#!/usr/bin/env bash
# Tools and the DOS shell in a real terminal: F7 saves the file and runs a t.exe script
# beside the program with the exact words, in the program's directory, with the marked
# PROMPT, while the progress window stays on the screen; keys typed meanwhile are dropped;
# the screen comes back with the file reopened; a failing exit code is reported. The DOS
# shell swaps to Atrel.swp in the user's cache folder, runs the interpreter and comes back when it exits; its lines
# stand each on a line of its own.
source "$(dirname "$0")/lib.sh"

install_program
printf 'hello\r\n' > "$WORK/a.txt"
# The tool records what it got, then waits (at most 30 s) until the test lets it end.
cat > "$WORK/bin/t.exe" <<EOF
#!/bin/sh
{ for a in "\$@"; do printf '[%s]\n' "\$a"; done; printf 'cwd=%s\n' "\$(pwd)"; printf 'PROMPT=%s\n' "\$PROMPT"; } > "$WORK/record.txt"
i=0
while [ ! -f "$WORK/go" ] && [ \$i -lt 600 ]; do sleep 0.05; i=\$((i + 1)); done
rm -f "$WORK/go"
exit \$(cat "$WORK/exit-code")
EOF
chmod +x "$WORK/bin/t.exe"
echo 0 > "$WORK/exit-code"

start_shell
type_line "PROMPT='\$p\$g' $WORK/bin/atrel a.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
wait_row 1 "$WORK/a.txt.*1"

# Type a letter, then F7: the file is saved first and the tool runs over the kept screen.
keys -l 'X'
wait_row 2 '^║Xhello'
keys F7
wait_for 'Atrel Transliterate'
wait_for 'Please Wait\.\.\.'
wait_for 'Transliterating File'
[ -f "$WORK/record.txt" ] || for _ in $(seq 1 600); do [ -f "$WORK/record.txt" ] && break; sleep 0.05; done
expected="[$WORK/a.txt]
[$CACHE/Temp.tam]
[P]
cwd=$WORK/bin
PROMPT=\$p\$g[Atrel] "
[ "$(cat "$WORK/record.txt")" = "$expected" ] || fail "the tool got: $(cat "$WORK/record.txt")"
printf 'Xhello\r\n' | cmp -s - "$WORK/a.txt" || fail "the file was not saved before the run"

# Keys typed while the tool runs are not the program's: the terminal echoes them (it is
# the tool's, in cooked mode), and the program drops them when it takes the terminal back.
keys -l 'zzz'
wait_for 'zzz'
touch "$WORK/go"
wait_gone 'Please Wait'
wait_gone 'zzz'
wait_row 1 "$WORK/a.txt.*1"
wait_row 2 '^║Xhello'
keys -l 'Y'
wait_row 2 '^║YXhello'
screen | grep -q 'zzz' && fail "keys typed during the run reached the program"

# A failing exit code is reported with a Help button; the file comes back afterwards.
echo 3 > "$WORK/exit-code"
keys F2 F7
wait_for 'Please Wait'
touch "$WORK/go"
wait_for 'Input file not found'
wait_for 'Help'
keys Enter
wait_gone 'Input file not found'
wait_row 1 "$WORK/a.txt.*1"

# The DOS shell: the program's screen goes, the lines are written, the interpreter runs in
# the launch directory with the swap file beside it, and exit brings the program back.
keys M-f
wait_for 'DOS shell'
keys d
wait_for 'Allocated [0-9]+ bytes on disk'
wait_for '^e2e\$'
# Each line on its own line, none written over another.
expect_row 0 '^Type Exit to Return to Atrel$'
expect_row 1 '^Allocated [0-9]+ bytes on disk$'
[ -f "$CACHE/Atrel.swp" ] || fail "no swap file while the shell runs"
[ "$(stat -c %a "$CACHE/Atrel.swp")" = 600 ] || fail "the swap file is not owner-only"
type_line 'pwd'
wait_for "^$WORK\$"
type_line 'exit'
wait_row 1 "$WORK/a.txt.*1"
[ -f "$CACHE/Atrel.swp" ] && fail "the swap file outlived the shell"

keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
# The shell's screen is back with the status line after the shell's own lines.
wait_for '^Exec status: 0$'
echo ok
