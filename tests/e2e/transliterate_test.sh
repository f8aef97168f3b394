#!/usr/bin/env bash
# F7 with the shipped t.exe beside the program: the file is saved, t.exe writes the Tamil
# file (the default options' Temp.tam, which lands in the user's cache folder when there is
# no temp/ beside the program), the status line says where it went until the next key, no
# error is reported, and the source comes back in a window.
source "$(dirname "$0")/lib.sh"

install_program
t_exe="$(dirname "$ATREL_BIN")/t.exe"
[ -x "$t_exe" ] || fail "no t.exe beside $ATREL_BIN: build atrel_programs"
cp "$t_exe" "$WORK/bin/t.exe"
printf 'n^aan thamizh pEsukiReen.\r\n{Atrel} ingE\r\n' > "$WORK/a.txt"

start_shell
type_line "$WORK/bin/atrel a.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
wait_row 1 "$WORK/a.txt.*1"

# A word typed first must be in the Tamil file: F7 saves before the run.
keys -l 'vaNakkam '
wait_row 2 '^║vaNakkam n\^aan'
keys F7
for _ in $(seq 1 600); do [ -s "$CACHE/Temp.tam" ] && break; sleep 0.05; done
[ -s "$CACHE/Temp.tam" ] || fail "t.exe wrote no Temp.tam"
wait_row 24 "Tamil text in $CACHE/Temp\.tam"
wait_row 1 "$WORK/a.txt.*1"
wait_row 2 '^║vaNakkam n\^aan'
screen | grep -Eq 'Abnormal Exit|not found|error' && fail "the run was reported as failed"
expected=$'வணக்கம் நான் தமிழ் பேசுகிறேன்.\r\nAtrel இங்கே\r\n'
printf '%s' "$expected" | cmp -s - "$CACHE/Temp.tam" || fail "Temp.tam holds: $(od -c "$CACHE/Temp.tam" | head)"
printf 'vaNakkam n^aan thamizh pEsukiReen.\r\n{Atrel} ingE\r\n' | cmp -s - "$WORK/a.txt" ||
    fail "the source was changed: $(od -c "$WORK/a.txt" | head)"
ls "$WORK/bin" | grep -Ev '^(atrel|t\.exe|Atrel\.(CFG|DSK))$' &&
    fail "t.exe left files beside the program"
ls "$CACHE" | grep -Ev '^Temp\.tam$' && fail "t.exe left other files beside its output"
keys End
wait_row 24 'Alt-X Exit' 

keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
