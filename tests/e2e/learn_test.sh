#!/usr/bin/env bash
# Learn.exe in a real terminal: a lesson page with its Tamil table, an answer in the check
# explained when wrong and accepted when right, a paste with line breaks that checks nothing, practice writing the progress file, Esc
# leaving with the terminal sane, resizes followed, Ctrl+Z and fg, SIGTERM and a crash
# restoring the terminal, damaged and unwritable progress, the command line; and Ctrl+F8 in the
# environment starting the Learn.exe shipped beside it.
source "$(dirname "$0")/lib.sh"

LEARN_BIN="$(dirname "$ATREL_BIN")/Learn.exe"
[ -x "$LEARN_BIN" ] || fail "no Learn.exe beside $ATREL_BIN"
install_program
cp "$LEARN_BIN" "$WORK/bin/Learn.exe"

terminal_is_sane() {
    type_line "stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' '; echo END"
    wait_for '(^|[^-])icanon echo END'
}
learn_pid() { pgrep -P "$(tmux -L "$SOCKET" display -p -t "$PANE" '#{pane_pid}')" -x Learn.exe; }

# learn_run STATE [WORD]: runs Learn with its progress under $WORK/STATE and waits for its
# contents. Each run names its own place on the screen, so the pane's memory of an earlier
# run (which can linger for a moment after a crash) is never taken for this one.
learn_run() {
    type_line "clear; XDG_STATE_HOME=$WORK/$1 $WORK/bin/Learn.exe ${2:-}; echo rc=\$?"
    wait_for "Your progress is kept in $WORK/$1/atrel/learn"
    wait_for '> 1  Vowels'
}

start_shell
learn_run first vga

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

# A paste arrives bracketed: its line breaks type nothing and check no answer.
tmux -L "$SOCKET" set-buffer -b learnpaste "$(printf 'i\ni\n')"
tmux -L "$SOCKET" paste-buffer -p -b learnpaste -t "$PANE"
wait_for 'Your keys: ii'
screen | grep -Eq 'Right!|Not yet' && fail "a pasted line break checked the answer"
keys BSpace BSpace
wait_gone 'Your keys: i'

# Resizes are followed, and a terminal too small is asked to grow (and ignores keys).
resize 70 20
wait_for 'needs at least 80 columns and 24 lines \(this is 70x20\)'
keys Home  # nothing but Esc acts on the hidden screen
resize 100 30
wait_for '2 of 6'
wait_row 29 'Type the keys, then Enter'
# The question's number stands at the right edge of the wider title bar.
expect_row 0 'எழுத்துகள் {45,}2 of 6 ?$'
resize 80 25

# Practice: the first word right, so the score is kept.
keys Home
wait_for '> 1  Vowels'
keys -l 7
wait_for 'Type this word in romanised Tamil'
wait_for 'மரம்'
keys -l maram
keys Enter
wait_for 'Right!  maram  gives  மரம்'
PROGRESS="$WORK/first/atrel/learn"
[ -f "$PROGRESS" ] || fail "no progress file after a practice answer"
grep -qx 'practice 1 1' "$PROGRESS" || fail "progress: $(cat "$PROGRESS")"

# Esc leaves at once; the shell's screen and modes are back.
keys Escape
wait_for 'rc=0'
wait_gone "Atrel Learn"
terminal_is_sane

# A later run starts from the kept progress; SIGTERM restores the terminal.
cp -r "$WORK/first" "$WORK/again"
learn_run again
wait_for 'Practice: type real words +1 of 1 right'
kill -TERM "$(learn_pid)"
wait_for 'rc=143'
terminal_is_sane

# A damaged progress file is a fresh start.
mkdir -p "$WORK/damaged/atrel"
printf 'garbage\n' > "$WORK/damaged/atrel/learn"
learn_run damaged ega
screen | grep -q 'right' && fail "a damaged file kept a score"
keys Escape
wait_for 'rc=0'

# Ctrl+Z stops it as any full-screen program: the shell has the terminal back as it was, and
# fg brings the tutorial back, redrawn.
type_line "clear; XDG_STATE_HOME=$WORK/stop $WORK/bin/Learn.exe"
wait_for "Your progress is kept in $WORK/stop/atrel/learn"
keys C-z
wait_for 'Stopped'
terminal_is_sane
type_line 'fg'
wait_for "Your progress is kept in $WORK/stop/atrel/learn"
wait_for '> 1  Vowels'
keys Escape
wait_gone 'Atrel Learn'
type_line 'echo rc=$?'
wait_for 'rc=0'

# A crash restores the terminal too.
learn_run crash
kill -SEGV "$(learn_pid)"
wait_for 'rc=139'
terminal_is_sane

# Progress that cannot be written is said on the screen and once more on leaving; the
# tutorial goes on.
printf 'x' > "$WORK/file"
learn_run file
keys -l 7
wait_for 'மரம்'
keys -l maram
keys Enter
wait_for "Progress cannot be saved in $WORK/file/atrel/learn"
keys Enter
wait_for 'Type this word'
keys Escape
wait_for 'rc=0'
wait_for '^Learn.exe: Progress cannot be saved'

# The command line: --help and --version print and end; no terminal is a clear refusal.
type_line "clear; $WORK/bin/Learn.exe --help | head -1; $WORK/bin/Learn.exe --version"
wait_for '^Usage: Learn.exe \[DISPLAY\]'
wait_for '^Learn.exe \(Atrel\)'
type_line "$WORK/bin/Learn.exe vga < /dev/null; echo rc=\$?"
wait_for '^Learn.exe: standard input is not a terminal'
wait_for 'rc=1'

# Ctrl+F8 in the environment runs the shipped Learn.exe, and Esc comes back to it.
type_line "clear; $WORK/bin/atrel; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
keys C-F8
wait_for "Your progress is kept in $WORK/.local/state/atrel/learn"
keys Escape
wait_gone 'Typing Tamil in romanised form'
wait_for 'F8 Learn|Alt-X'
screen | grep -q 'Unable to Locate' && fail "the environment did not find Learn.exe"
keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
