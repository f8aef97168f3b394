#!/usr/bin/env bash
# Handing the terminal to tools and the DOS shell and taking it back, where only a real
# terminal under a job-control shell shows what goes wrong: a program that cannot be started
# leaves the program running with its DOS error box; Ctrl+C typed around repeated shells
# never ends the program; modes a tool leaves on (scroll region, origin and insert mode, line
# drawing, keypad and cursor keys, any-motion mouse) are reset before the redraw, and none
# outlives the program.
source "$(dirname "$0")/lib.sh"

install_program
printf 'hello\r\n' > "$WORK/a.txt"
# The interpreter of the DOS shell: ignores the keyboard's signals, counts its runs.
cat > "$WORK/shell.sh" <<EOF
#!/bin/sh
trap '' INT QUIT
echo run >> "$WORK/runs"
exit 0
EOF
chmod +x "$WORK/shell.sh"

flag() { tmux -L "$SOCKET" display -p -t "$PANE" "#{$1}"; }
runs() { [ -f "$WORK/runs" ] && wc -l < "$WORK/runs" || echo 0; }
expect_desktop() {
    wait_row 1 "$WORK/a.txt.*1"
    wait_row 2 '^║hello'
    expect_row 0 'File +Edit +Atrel +Window +Options +Desktop'
}

start_shell
type_line "COMSPEC=$WORK/shell.sh $WORK/bin/atrel a.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
expect_desktop

# View transliterates the file first: a t.exe that writes its output.
printf '#!/bin/sh\ncat "$1" > "$2"\n' > "$WORK/bin/t.exe"
chmod 755 "$WORK/bin/t.exe"
# A p.exe that is there but may not be executed: the box, and the program still runs.
printf '#!/bin/sh\nexit 0\n' > "$WORK/bin/p.exe"
chmod 644 "$WORK/bin/p.exe"
keys F8
wait_for 'Access Denied to File'
keys Enter
wait_gone 'Access Denied to File'
expect_desktop
screen | grep -q 'Stopped' && fail "the program was stopped"

# A tool that leaves the screen in odd modes: the redraw is whole and in place.
cat > "$WORK/bin/p.exe" <<'EOF'
#!/bin/sh
printf '\033[5;10r\033[?6h\033[4h\033(0\033[?1h\033=\033[?1003h'
EOF
chmod 755 "$WORK/bin/p.exe"
keys F8
expect_desktop
for f in insert_flag origin_flag keypad_cursor_flag keypad_flag mouse_all_flag; do
    [ "$(flag $f)" = 0 ] || fail "$f is still set after the tool"
done
[ "$(flag scroll_region_upper) $(flag scroll_region_lower)" = "0 24" ] ||
    fail "the scroll region is $(flag scroll_region_upper)-$(flag scroll_region_lower)"
keys -l 'X'
wait_row 2 '^║Xhello'
screen_row 2 | grep -q '^║Xhello  ' || fail "typing inserts into the screen: $(screen_row 2)"

# The DOS shell twenty times with Ctrl+C arriving every 10 ms throughout.
( while :; do tmux -L "$SOCKET" send-keys -t "$PANE" C-c 2>/dev/null || exit 0; sleep 0.01; done ) &
flood=$!
# A Ctrl+C may reach an interpreter before it ignores it, so not every run counts.
for i in $(seq 1 20); do
    keys M-f
    wait_for 'DOS shell'
    keys d
    wait_gone 'DOS shell'
    # Keys typed while the shell runs are the shell's (the program drops them when it takes
    # the terminal back), so the next Alt+F waits until the program waits for keys again.
    wait_idle "$(pane_program_pid atrel)"
    wait_row 1 "$WORK/a.txt.*1"
    screen | grep -q 'rc=' && { kill $flood; fail "the program ended during run $i"; }
done
kill $flood
wait $flood 2>/dev/null || true
screen | grep -q 'rc=' && fail "the program ended"
[ "$(runs)" -ge 5 ] || fail "the shell ran only $(runs) times"

# An interpreter that cannot be started gets its box; the program goes on.
rm "$WORK/shell.sh"
keys M-f
wait_for 'DOS shell'
keys d
wait_for 'Unable to Locate file'
wait_for "$WORK/shell\.sh"
keys Enter
wait_gone 'Unable to Locate file'
wait_row 1 "$WORK/a.txt.*1"

keys M-x
wait_for 'Copyright|has been'
# A 'd' that met a menu closed by a Ctrl+C was typed into the text.
screen | grep -q 'has been' && keys n
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
[ "$(flag keypad_cursor_flag) $(flag alternate_on)" = "0 0" ] || fail "modes outlived the program"
echo ok
