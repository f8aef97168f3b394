#!/usr/bin/env bash
# The Tamil view in tmux, whose own width for the vowel signs and the pulli is narrower than
# the columns the program gives them: the same session (opening the view, typing, scrolling,
# switching windows, Tamil typed through the terminal, resizes) is sent with every economy
# and with ATREL_OUTPUT=plain, and after each step the panes must be the same cell for cell,
# colours included, with the cursor at the same place; the view's frame stays whole on every
# row, Tamil or not, and the editor beside it is untouched.
source "$(dirname "$0")/lib.sh"

install_program
write_tamil_texts

# What a step leaves: the pane, the clock's row aside, and the cursor on the last line.
screen_state() { pane_cells; tmux -L "$SOCKET" display -p -t "$PANE" '#{cursor_x},#{cursor_y}'; }

steps=(
    "Enter" "S-F8" "type:puthiya " "Down Down Down" "type:vari" "NPage" "Down Down"
    "BSpace BSpace" "F6" "type:inRu " "F6" "C-Home" "tamil:கா" "tamil:ண்" "End"
    "size:100x30" "type:x" "size:60x20" "Up"
)

record_steps "$WORK/economies" "LANG=C.UTF-8 bin/atrel b.txt t.txt" screen_state
record_steps "$WORK/plain" "LANG=C.UTF-8 ATREL_OUTPUT=plain bin/atrel b.txt t.txt" screen_state
n=${#steps[@]}
for i in $(seq 1 "$n"); do
    [ "$(tail -1 "$WORK/economies/$i")" = "$(tail -1 "$WORK/plain/$i")" ] ||
        fail "step $i: the cursor is at $(tail -1 "$WORK/economies/$i") against $(tail -1 "$WORK/plain/$i")"
    sed -i '$d' "$WORK/economies/$i" "$WORK/plain/$i"
done
python3 "$(dirname "$0")/compare_screens.py" sgr "$WORK/economies" "$WORK/plain" "$n" ||
    fail "the economies left another screen than the plain output"

python3 - "$WORK/economies" "$n" <<'PY' || fail "the Tamil view's window lost its shape"
import re, sys
out, steps = sys.argv[1], int(sys.argv[2])
strip = re.compile(r"\x1b\[[0-9;:]*m")
for step in (2, 7, 13, 15, 16, 18):
    rows = [strip.sub("", r).rstrip() for r in open(f"{out}/{step}", encoding="utf-8").read().splitlines()]
    top = next(i for i, r in enumerate(rows) if "Tamil of" in r)
    bottom = next(i for i in range(top + 1, len(rows)) if rows[i].startswith("└"))
    assert bottom - top >= 3, f"step {step}: the view has no rows"
    tamil = 0
    for r in rows[top + 1:bottom]:
        assert r.startswith("│") and r.endswith("│"), f"step {step}: frame broken: {r!r}"
        tamil += any("\u0b80" <= c <= "\u0bff" for c in r)
    assert tamil >= 1, f"step {step}: no Tamil in the view"
    # The editor's rows above the view keep their frame: Tamil never spills into them.
    for r in rows[1:top]:
        assert not any("\u0b80" <= c <= "\u0bff" for c in r), f"step {step}: Tamil outside: {r!r}"
print("ok")
PY
# Typed through the terminal, the Tamil is in the editor as its spelling (கா then ண் is kaaN,
# kept apart from the word it was typed before).
grep -q 'kaaN_puthiya' "$WORK/economies/14" || fail "typed Tamil did not arrive as its spelling"
grep -q 'காண்' "$WORK/economies/14" || fail "the view does not show the typed Tamil"
echo ok
