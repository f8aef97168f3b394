#!/usr/bin/env bash
# Ordinary Linux files and pastes in a real terminal: a bare-LF file opens as lines and is
# saved with LF again (its backup the file as it was); a mixed file keeps its bytes; a
# bracketed paste from tmux goes in exactly as pasted with auto-indent on (its indentation
# does not pile up) and in overwrite mode (nothing is overwritten); Ctrl+Home and Ctrl+End
# reach the ends of the text; a paste too large is refused at once with one box.
source "$(dirname "$0")/lib.sh"

install_program
printf 'def f():\n    return 1\n' > "$WORK/lf.txt"
printf 'one\r\ntwo\nthree\r\n' > "$WORK/mixed.txt"
cp "$WORK/lf.txt" "$WORK/lf.orig"
start_shell
type_line "$WORK/bin/atrel mixed.txt lf.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'

# lf.txt is in front, shown as lines, without LF glyphs.
wait_row 1 "$WORK/lf.txt.*2"
wait_row 2 '^║def f\(\): '
expect_row 3 '^║    return 1 '

# paste TEXT: tmux pastes the printf-expanded TEXT, bracketed as the program asked.
paste() {
    printf "$1" > "$WORK/paste"
    tmux -L "$SOCKET" load-buffer "$WORK/paste"
    tmux -L "$SOCKET" paste-buffer -p -d -t "$PANE"
}

# Auto-indent on, at the end of the text (an empty line): the pasted block keeps its own
# indentation, no more.
keys C-o C-End
paste 'if a:\n    b\n    c\n'
wait_row 23 ' 6:1 '
expect_row 6 '^║    c '
expect_row 4 '^║if a: '
expect_row 5 '^║    b '

# Overwrite mode at the start of the text: the paste is inserted, nothing is overwritten.
keys Insert C-Home
paste 'ZZ'
wait_row 2 '^║ZZdef f\(\): '
keys Insert

# F2: bare LF again, and the backup is the file as it was.
keys F2
for _ in $(seq 1 600); do [ -f "$WORK/lf.bak" ] && break; sleep 0.05; done
cmp -s "$WORK/lf.bak" "$WORK/lf.orig" || fail "the backup differs from the original"
printf 'ZZdef f():\n    return 1\nif a:\n    b\n    c\n' | cmp -s - "$WORK/lf.txt" ||
    fail "lf.txt was not saved with LF: $(od -c "$WORK/lf.txt")"

# The mixed file: its lone LF is a character; an edit and a save keep every other byte.
keys M-1
wait_row 1 "$WORK/mixed.txt.*1"
keys -l '!'
keys F2
for _ in $(seq 1 600); do grep -q '!' "$WORK/mixed.txt" && break; sleep 0.05; done
printf '!one\r\ntwo\nthree\r\n' | cmp -s - "$WORK/mixed.txt" ||
    fail "mixed.txt changed: $(od -c "$WORK/mixed.txt")"

# Pasted Tamil script arrives romanised (the editor's code page cannot hold it), so that
# transliterating the file gives it back.
paste 'வணக்கம் '
wait_row 2 '^║!vaNakkam one'
keys F2
for _ in $(seq 1 600); do grep -q 'vaNakkam' "$WORK/mixed.txt" && break; sleep 0.05; done
printf '!vaNakkam one\r\ntwo\nthree\r\n' | cmp -s - "$WORK/mixed.txt" ||
    fail "the Tamil paste: $(od -c "$WORK/mixed.txt")"

# A 200 KB paste is refused at once and whole: one box, and once it is answered the editor
# takes keys again with nothing of the paste in it.
keys M-f n
wait_row 1 'Untitled.*3'
printf '    a line of text that is pasted\n%.0s' $(seq 1 6000) > "$WORK/paste"
tmux -L "$SOCKET" load-buffer "$WORK/paste"
tmux -L "$SOCKET" paste-buffer -p -d -t "$PANE"
wait_for 'Not enough memory'
keys Enter
wait_gone 'Not enough memory'
keys -l 'ok'
wait_row 2 '^║ok '
expect_row 3 '^║ '

keys M-x
wait_for 'Save untitled file'
keys n
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
