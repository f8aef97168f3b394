#!/usr/bin/env bash
# Learn.exe in a real terminal: a lesson page with its Tamil table, an answer in the check
# explained when wrong and accepted when right, practice writing the progress file, Esc
# leaving with the terminal sane, resizes followed, SIGTERM restoring the terminal; and
# Ctrl+F8 in the environment starting the Learn.exe shipped beside it.
source "$(dirname "$0")/lib.sh"

LEARN_BIN="$(dirname "$ATREL_BIN")/Learn.exe"
[ -x "$LEARN_BIN" ] || fail "no Learn.exe beside $ATREL_BIN"
install_program
cp "$LEARN_BIN" "$WORK/bin/Learn.exe"
PROGRESS="$WORK/.local/state/atrel/learn"

terminal_is_sane() {
    type_line "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo END"
    wait_for '(^|[^-])icanon echo END'
}
learn_pid() { pgrep -P "$(tmux -L "$SOCKET" display -p -t "$PANE" '#{pane_pid}')" -x Learn.exe; }

start_shell
type_line "echo before; $WORK/bin/Learn.exe vga; echo rc=\$?"
wait_for '> 1  Vowels'
wait_for 'Your progress is kept in '"$PROGRESS"

# The first lesson: its text and the vowel table with the keys beside the letters.
keys Enter
wait_for 'The twelve vowels'
wait_for 'ஆ +கா +aa, A'
keys Enter Enter
wait_for 'Lesson 1: check'
wait_for '1 of 6'
keys -l a
keys Enter
wait_for 'Not yet:  a  gives  அ'
wait_for 'Type it as  aa'
keys Enter
wait_gone 'Not yet'
keys -l aa
keys Enter
wait_for 'Right!  aa  gives  ஆ'
keys Enter
wait_for '2 of 6'

# Resizes are followed, and a terminal too small is asked to grow.
tmux -L "$SOCKET" resize-window -t "$PANE" -x 70 -y 20
wait_for 'needs at least 80 columns and 24 lines \(this is 70x20\)'
tmux -L "$SOCKET" resize-window -t "$PANE" -x 100 -y 30
wait_for '2 of 6'
wait_row 29 'Type the keys, then Enter'
tmux -L "$SOCKET" resize-window -t "$PANE" -x 80 -y 25

# Practice: the first word right, so the score is kept.
keys Home
wait_for '> 1  Vowels'
keys 7
wait_for 'Type this word in romanised Tamil'
wait_for 'மரம்'
keys -l maram
keys Enter
wait_for 'Right!  maram  gives  மரம்'
[ -f "$PROGRESS" ] || fail "no progress file after a practice answer"
grep -qx 'practice 1 1' "$PROGRESS" || fail "progress: $(cat "$PROGRESS")"

# Esc leaves at once; the shell's screen and modes are back.
keys Escape
wait_for 'rc=0'
wait_for '^before'
terminal_is_sane

# A second run starts from the kept progress; SIGTERM restores the terminal.
type_line "clear; $WORK/bin/Learn.exe; echo rc=\$?"
wait_for 'Practice: type real words +1 of 1 right'
kill -TERM "$(learn_pid)"
wait_for 'rc=143'
terminal_is_sane

# A damaged progress file is a fresh start.
printf 'garbage\n' > "$PROGRESS"
type_line "clear; $WORK/bin/Learn.exe ega; echo rc=\$?"
wait_for '> 1  Vowels'
screen | grep -q 'right' && fail "a damaged file kept a score"
keys Escape
wait_for 'rc=0'

# Ctrl+F8 in the environment runs the shipped Learn.exe, and Esc comes back to it.
type_line "clear; $WORK/bin/atrel; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
keys C-F8
wait_for 'Typing Tamil in romanised form'
wait_for '> 1  Vowels'
keys Escape
wait_gone 'Typing Tamil in romanised form'
wait_for 'F8 Learn|Alt-X'
screen | grep -q 'Unable to Locate' && fail "the environment did not find Learn.exe"
keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
