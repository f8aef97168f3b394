#!/usr/bin/env bash
# File names in UTF-8 in a real terminal: a name with letters code page 437 lacks is listed
# with stand-ins, opens from the list and saves to its own bytes; a name typed in Save As
# with é is created in UTF-8; typing a letter the code page lacks there is refused in words;
# the command line reopens the odd name byte for byte.
source "$(dirname "$0")/lib.sh"

install_program
ODD="pāṭal café.txt"
printf 'old\r\n' > "$WORK/$ODD"
start_shell
type_line "$WORK/bin/atrel; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'

# Open: the list shows the name with a stand-in for ā and ṭ, and é as itself.
keys F3
wait_for 'Open a file'
type_line "$WORK/*.txt"
wait_for 'p¿¿al café\.txt'
keys M-f Down Up
wait_for '   p¿¿al café\.txt  '
keys Enter
wait_row 1 "$WORK/p¿¿al café\\.txt"
keys -l 'X'
wait_row 2 '^║Xold'
keys F2
for _ in $(seq 1 600); do grep -q '^Xold' "$WORK/$ODD" && break; sleep 0.05; done
printf 'Xold\r\n' | cmp -s - "$WORK/$ODD" || fail "the file was not saved to its own name"
others="$(ls "$WORK" | grep -Ev "^(bin|$ODD|pāṭal café\\.bak)$" || true)"
[ -z "$others" ] || fail "files under other names: $others"

# Save As: é typed is é on disk; ā typed is refused with a message, nothing else happens.
keys M-F2
wait_for 'Save file as'
keys -l "$WORK/p"
keys -l 'ā'
wait_for 'File names typed here'
wait_for 'U\+0101'
keys Enter
wait_gone 'File names typed here'
keys -l 'café2.txt'
keys Enter
wait_row 1 "$WORK/pcafé2\\.txt"
[ -f "$WORK/pcafé2.txt" ] || fail "no pcafé2.txt in UTF-8: $(ls "$WORK" | od -c | head)"
keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'

# The command line names the odd file by its bytes.
type_line "clear; $WORK/bin/atrel '$WORK/$ODD'; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_row 1 "$WORK/p¿¿al café\\.txt"
wait_row 2 '^║Xold'
keys M-x
wait_for 'Copyright'
keys Enter
wait_for 'rc=0'
echo ok
