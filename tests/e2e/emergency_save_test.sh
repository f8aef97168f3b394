#!/usr/bin/env bash
# SIGHUP while the DOS shell runs, with three modified files (one with bare LF line ends)
# and a modified untitled window: each text goes to a new .save file in its file's line-end
# convention (never over one that is there), the originals stay as
# they were, the shell is hung up, the swap file is gone, a line per file is printed, the
# program ends with 129 and the terminal is as the user had it.
source "$(dirname "$0")/lib.sh"

install_program
printf 'alpha\r\n' > "$WORK/a.txt"
printf 'beta\r\n' > "$WORK/b.txt"
printf 'delta\nepsilon\n' > "$WORK/c.txt"  # bare LF line ends, kept in the copy
printf 'older copy\n' > "$WORK/b.txt.save"
printf '#!/bin/sh\necho $$ > "%s/shell.pid"\nexec /bin/sh -i\n' "$WORK" > "$WORK/shell.sh"
chmod +x "$WORK/shell.sh"

start_shell
type_line "COMSPEC=$WORK/shell.sh $WORK/bin/atrel c.txt a.txt b.txt 2>&1; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
wait_row 1 "$WORK/b.txt.*3"
keys -l '1'
wait_row 2 '1beta'
keys F6
wait_row 1 "$WORK/c.txt.*1"
keys -l '4'
wait_row 2 '4delta'
keys F6
wait_row 1 "$WORK/a.txt.*2"
keys -l '2'
wait_row 2 '2alpha'
keys M-f
wait_for 'DOS shell'
keys n
wait_row 1 'Untitled.*4'
keys -l '3'
keys Enter
keys -l 'gamma'
wait_row 3 'gamma'

enter_dos_shell
kill -HUP "$(pane_program_pid atrel)"
wait_for 'rc=129'

[ "$(od -An -c "$WORK/a.txt.save" | tr -s ' ')" = " 2 a l p h a \r \n" ] ||
    fail "a.txt.save holds: $(od -c "$WORK/a.txt.save")"
[ "$(od -An -c "$WORK/b.txt.1.save" | tr -s ' ')" = " 1 b e t a \r \n" ] ||
    fail "b.txt.1.save holds: $(od -c "$WORK/b.txt.1.save")"
[ "$(od -An -c "$WORK/c.txt.save" | tr -s ' ')" = " 4 d e l t a \n e p s i l o n \n" ] ||
    fail "c.txt.save holds: $(od -c "$WORK/c.txt.save")"
[ "$(od -An -c "$WORK/Untitled.1.save" | tr -s ' ')" = " 3 \r \n g a m m a" ] ||
    fail "Untitled.1.save holds: $(od -c "$WORK/Untitled.1.save")"
printf 'alpha\r\n' | cmp -s - "$WORK/a.txt" || fail "a.txt was changed"
printf 'beta\r\n' | cmp -s - "$WORK/b.txt" || fail "b.txt was changed"
printf 'delta\nepsilon\n' | cmp -s - "$WORK/c.txt" || fail "c.txt was changed"
printf 'older copy\n' | cmp -s - "$WORK/b.txt.save" || fail "the older b.txt.save was written over"
# The lines, read with the terminal's wrapping undone.
joined="$(tmux -L "$SOCKET" capture-pane -p -J -t "$PANE")"
for line in "$WORK/a.txt is saved in $WORK/a.txt.save" "$WORK/b.txt is saved in $WORK/b.txt.1.save" \
    "an untitled window is saved in $WORK/Untitled.1.save"; do
    grep -qF "atrel: the unsaved text of $line" <<<"$joined" || fail "no line: $line"
done
grep -q '^Allocated [0-9]* bytes on disk$' <<<"$joined" || fail "the shell's lines were written over"

[ -e "$CACHE/Atrel.swp" ] && fail "the swap file was left behind"
for _ in $(seq 1 600); do kill -0 "$(cat "$WORK/shell.pid")" 2>/dev/null || break; sleep 0.05; done
kill -0 "$(cat "$WORK/shell.pid")" 2>/dev/null && fail "the shell outlived the program"
flags="$(tmux -L "$SOCKET" display -p -t "$PANE" '#{alternate_on} #{mouse_any_flag} #{cursor_flag}')"
[ "$flags" = "0 0 1" ] || fail "terminal modes after the end: $flags"
type_line "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo|isig)' | tr '\n' ' '; echo END"
wait_for '(^|[^-])isig icanon echo END'
echo ok
