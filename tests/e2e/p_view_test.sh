#!/usr/bin/env bash
# p.exe views in a real terminal (tmux shows no images, so this is the text pager): the
# first page with its Tamil text and status row, PgDn, Home, the footer and the wrapping at
# narrow widths, the place kept across resizes, q, and the shell's terminal as it was (its
# modes and the pane's title); without a UTF-8 locale the viewer refuses with exit 8 and leaves the terminal sane;
# a long print shows its progress.
source "$(dirname "$0")/lib.sh"
P_EXE="$(dirname "$ATREL_BIN")/p.exe"
[ -x "$P_EXE" ] || fail "no p.exe beside $ATREL_BIN"

for i in $(seq 1 100); do printf 'வணக்கம் ஸ்ரீ க்ஷ கொ %d\r\n' "$i"; done > "$WORK/V.tam"

start_shell
type_line "stty -a | grep -o ' -\\?icanon\\| -\\?echo ' | tr -d '\\n'; echo ' before'"
wait_for 'before$'
sane="$(screen | grep 'before$' | tail -1)"
pane_title() { tmux -L "$SOCKET" display-message -p -t "$PANE" '#{pane_title}'; }
title="$(pane_title)"

type_line "LANG=C.UTF-8 $P_EXE V.tam vga; echo rc=\$?"
wait_row 24 'V\.tam +Page 1 of 5'
expect_row 0 '^வணக்கம் ஸ்ரீ க்ஷ கொ 1 *$'
expect_row 23 'கொ 24 *$'
keys PgDn
wait_row 24 'Page 2 of 5'
expect_row 0 'கொ 25 *$'
keys End
wait_row 24 'Page 5 of 5'
expect_row 0 'கொ 97 *$'
keys Home
wait_row 24 'Page 1 of 5'

# Narrow terminals: the footer drops the title, then shortens the page number and the keys,
# and keeps Esc; a Tamil line is wrapped before any terminal could draw it past the edge.
resize 40 12
wait_row 11 '^ Page 1 of 10  PgDn PgUp Home End  Esc *$'
resize 20 12
wait_row 11 '^ 1/19  PgDn PgUp Esc$'
expect_row 0 '^வணக்கம் ஸ்ரீ க்ஷ கொ *$'
expect_row 1 '^1 *$'
resize 80 25
wait_row 24 'V\.tam +Page 1 of 5 +PgDn PgUp Home End +Esc leaves'

# A resize keeps the line at the top where the reader was.
keys PgDn
wait_row 24 'Page 2 of 5'
resize 40 12
wait_row 11 'Page 3 of 10'
expect_row 0 '^வணக்கம் ஸ்ரீ க்ஷ கொ 25 *$'
resize 80 25
wait_row 24 'Page 2 of 5'
expect_row 0 'கொ 25 *$'
keys q
wait_for '^rc=0'
screen | grep -q 'Page 1 of' && fail "the viewer's screen stayed after q"
# No query of the viewer's was taken for a title (tmux makes one of a kitty graphics query).
[ "$(pane_title)" = "$title" ] || fail "the pane title became: $(pane_title)"

type_line "stty -a | grep -o ' -\\?icanon\\| -\\?echo ' | tr -d '\\n'; echo ' after'"
wait_for 'after$'
[ "$(screen | grep 'after$' | tail -1 | sed 's/after$/before/')" = "$sane" ] || fail "terminal modes changed"

# No UTF-8 and no images: exit 8, the message, the terminal as it was.
type_line "LANG=C LC_ALL=C $P_EXE V.tam vga; echo rc=\$?"
wait_for '^rc=8'
wait_for 'Graphic screen not supported'
type_line "stty -a | grep -o ' -\\?icanon\\| -\\?echo ' | tr -d '\\n'; echo ' again'"
wait_for 'again$'
[ "$(screen | grep 'again$' | tail -1 | sed 's/again$/before/')" = "$sane" ] || fail "terminal modes changed after exit 8"
# A print that takes a while says how far it has come on the terminal, on one line that is
# cleared when it is done; the text pager shows the same large file without laying it out.
python3 - "$WORK/Big.tam" <<'PY'
import sys
line = 'வணக்கம் உலகம் ஸ்ரீ க்ஷ கொ கோ கை Latin words too. தமிழ் மொழி இனிமையானது.\r\n'
open(sys.argv[1], 'w').write(line * 50000)
PY
type_line "clear; $P_EXE Big.tam color; echo rc=\$?"
wait_for 'p\.exe: Big\.tam: (laying out the pages, [0-9]+%|page [0-9]+ of [0-9]+)' 30
wait_for '^rc=0' 60
screen | grep -Eq 'laying out|page [0-9]+ of' && fail "the progress line stayed"
type_line "clear; LANG=C.UTF-8 $P_EXE Big.tam vga; echo rc=\$?"
wait_row 24 'Big\.tam +Page 1 of [0-9]+'
screen | grep -q 'Laying out' && fail "the text pager laid out pages"
keys q
wait_for '^rc=0'
echo "p_view_test passed"
