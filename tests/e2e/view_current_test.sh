#!/usr/bin/env bash
# View and Print of the file in the window show that text as it is now, although every file
# writes the same Temp.tam: F8 on a file whose transliteration is missing, another file's or
# older than its text first runs t.exe over the kept screen (its progress window shown), then
# hands the whole screen to the viewer; F8 on an unchanged file runs the viewer alone.
source "$(dirname "$0")/lib.sh"

install_program
printf 'aay\r\n' > "$WORK/a.txt"
printf 'bee\r\n' > "$WORK/b.txt"
# t.exe waits (at most 30 s) for the test while its progress window is up, then writes its
# source behind the source's name; each run is noted.
cat > "$WORK/bin/t.exe" <<EOF
#!/bin/sh
echo run >> "$WORK/t-runs"
i=0
while [ ! -f "$WORK/t-go" ] && [ \$i -lt 600 ]; do sleep 0.05; i=\$((i + 1)); done
rm -f "$WORK/t-go"
{ printf 'from %s: ' "\$1"; cat "\$1"; } > "\$2"
EOF
# p.exe shows what it was given on the whole screen until the test lets it end.
cat > "$WORK/bin/p.exe" <<EOF
#!/bin/sh
printf '\033[H\033[2JVIEWER\n'
tr -d '\r' < "\$1"
i=0
while [ ! -f "$WORK/p-go" ] && [ \$i -lt 600 ]; do sleep 0.05; i=\$((i + 1)); done
rm -f "$WORK/p-go"
EOF
chmod +x "$WORK/bin/t.exe" "$WORK/bin/p.exe"
t_runs() { [ -f "$WORK/t-runs" ] && wc -l < "$WORK/t-runs" || echo 0; }

start_shell
type_line "$WORK/bin/atrel a.txt b.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'

# F7 on a.txt writes Temp.tam from a.txt.
keys M-1
wait_row 1 "$WORK/a.txt.*1"
keys F7
wait_for 'Transliterating File'
touch "$WORK/t-go"
wait_gone 'Please Wait'
[ "$(t_runs)" = 1 ] || fail "F7 ran t.exe $(t_runs) times"

# F8 on b.txt: Temp.tam is a.txt's, so t.exe runs first with the desktop kept, then the viewer.
keys M-2
wait_row 1 "$WORK/b.txt.*2"
keys F8
wait_for 'Transliterating File'
wait_for "$WORK/b\\.txt"
touch "$WORK/t-go"
wait_for '^VIEWER'
wait_for "^from $WORK/b\\.txt: bee\$"
screen | grep -q 'aay' && fail "the viewer got a.txt's text"
touch "$WORK/p-go"
wait_gone '^VIEWER'
wait_row 1 "$WORK/b.txt.*2"
[ "$(t_runs)" = 2 ] || fail "t.exe ran $(t_runs) times"

# A change since: transliterated again before it is viewed.
keys -l 'X'
wait_row 2 '^║Xbee'
keys F8
wait_for 'Transliterating File'
touch "$WORK/t-go"
wait_for "^from $WORK/b\\.txt: Xbee\$"
touch "$WORK/p-go"
wait_gone '^VIEWER'
wait_row 2 '^║Xbee'
printf 'Xbee\r\n' | cmp -s - "$WORK/b.txt" || fail "the change was not saved before the run"

# Nothing changed: the viewer alone.
keys F8
wait_for "^from $WORK/b\\.txt: Xbee\$"
touch "$WORK/p-go"
wait_gone '^VIEWER'
wait_row 1 "$WORK/b.txt.*2"
[ "$(t_runs)" = 3 ] || fail "t.exe ran for an unchanged file ($(t_runs) runs)"

keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
