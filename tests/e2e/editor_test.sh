#!/usr/bin/env bash
# Editing in a real terminal: files named on the command line open in numbered windows;
# typing, Shift selection, mouse selection, cut, paste, clear and undo; F2 saves with a
# backup (both checked byte for byte, CR LF kept); Find and Replace with its question;
# Alt+digit switches windows; New stops at window 9 with "Too many Open Files".
source "$(dirname "$0")/lib.sh"

mouse() { keys -l "$(printf '\e[<%d;%d;%d%s' "$1" $(($2 + 1)) $(($3 + 1)) "$4")"; }

install_program
printf 'hello world\r\nsecond line\r\n' > "$WORK/a.txt"
printf 'other file\r\n' > "$WORK/b.txt"
cp "$WORK/a.txt" "$WORK/a.orig"
start_shell
type_line "$WORK/bin/atrel a.txt b.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'

# b.txt opened last and is in front as window 2; Alt+1 brings a.txt forward.
wait_row 1 "$WORK/b.txt.*2"
keys M-1
wait_row 1 "$WORK/a.txt.*1"
wait_row 2 '^║hello world'

# Shift+Right five times selects "hello"; Shift+Del cuts it; End, Shift+Ins pastes it there.
keys S-Right S-Right S-Right S-Right S-Right
keys S-DC
wait_row 2 '^║ world '
keys End S-IC
wait_row 2 '^║ worldhello '
# Undo takes the paste back; typing goes on at the caret.
keys M-BSpace
wait_row 2 '^║ world '
keys -l '!'
wait_row 2 '^║ world! '

# The mouse drags over "second" on the next line; Ctrl+Del clears it.
mouse 0 1 3 M
mouse 32 7 3 M
mouse 0 7 3 m
keys C-DC
wait_row 3 '^║ line '

# F2 saves: the file holds the edited text with CR LF, the backup the original bytes.
keys F2
for _ in $(seq 1 600); do [ -f "$WORK/a.bak" ] && break; sleep 0.05; done
cmp -s "$WORK/a.bak" "$WORK/a.orig" || fail "the backup differs from the original"
printf ' world!\r\n line\r\n' | cmp -s - "$WORK/a.txt" || fail "the saved file is not the edited text: $(od -c "$WORK/a.txt")"

# Find "line" from the top, then replace it with "LINE", answering the question with Yes.
keys C-PPage M-s
wait_for ' Find '
keys -l 'line'
keys Enter
wait_gone ' Find '
wait_for ' 2:6 '
keys C-PPage M-r
wait_for ' Replace '
keys -l 'line'
keys Tab
keys -l 'LINE'
keys Enter
wait_for 'Replace this occurence'
keys y
wait_row 3 '^║ LINE '
keys F2
for _ in $(seq 1 600); do grep -q LINE "$WORK/a.txt" && break; sleep 0.05; done
printf ' world!\r\n LINE\r\n' | cmp -s - "$WORK/a.txt" || fail "the replacement was not saved"

# New up to window 9, then the limit.
for n in 3 4 5 6 7 8 9; do
    keys M-f n
    wait_row 1 "Untitled.*$n"
done
keys M-f n
wait_for 'Too many Open Files'
keys Enter
wait_gone 'Too many Open Files'
keys M-2
wait_row 1 "$WORK/b.txt.*2"

keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
