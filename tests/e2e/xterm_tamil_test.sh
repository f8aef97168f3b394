#!/usr/bin/env bash
# The Tamil view in a real xterm, with its left and right margins and every economy, against
# the same session sent with ATREL_OUTPUT=plain: after each step (the view opened, typing,
# scrolling, window switching, Tamil typed through the terminal, resizes) the screens, printed
# by xterm with their colours, must be the same cell for cell; the view's frame stays whole on
# every row and no Tamil shows outside it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xterm_lib.sh"

install_program
write_tamil_texts

steps=(
    "Return" "shift+F8" "type:puthiya " "Down Down Down" "type:vari" "Next" "Down Down"
    "BackSpace BackSpace" "F6" "type:inRu " "F6" "ctrl+Home" "tamil:க:ka_puthiya" "tamil:ா:kaa_puthiya" "End"
    "size:1000x520" "type:x" "size:420x260" "Up"
)

xterm_record_steps "$WORK/economies" "bin/atrel b.txt t.txt"
xterm_record_steps "$WORK/plain" "ATREL_OUTPUT=plain bin/atrel b.txt t.txt"

python3 "$(dirname "$0")/compare_screens.py" html "$WORK/economies" "$WORK/plain" "${#steps[@]}" ||
    fail "the economies left another screen than the plain output"

python3 - "$WORK/economies" "${#steps[@]}" <<'PY' || fail "the Tamil view's window lost its shape"
import html, re, sys
SPAN = re.compile(r"<span class='[^']*' style='[^']*'>(.*?)</span>")
out, steps = sys.argv[1], int(sys.argv[2])
for step in range(2, steps + 1):
    text = ["".join(html.unescape(t) for t in SPAN.findall(line)).rstrip()
            for line in open(f"{out}/{step}", encoding="utf-8").read().splitlines()]
    top = next((i for i, r in enumerate(text) if "Tamil of" in r), None)
    assert top is not None, f"step {step}: no Tamil view"
    bottom = next(i for i in range(top + 1, len(text)) if text[i].startswith("└"))
    tamil = 0
    for r in text[top + 1:bottom]:
        assert r.startswith("│") and r.endswith("│"), f"step {step}: frame broken: {r!r}"
        tamil += any("\u0b80" <= ch <= "\u0bff" for ch in r)
    assert tamil, f"step {step}: no Tamil in the view"
    for r in text[:top]:
        assert not any("\u0b80" <= ch <= "\u0bff" for ch in r), f"step {step}: Tamil outside: {r!r}"
PY
grep -q 'vari' "$WORK/economies/${#steps[@]}" || fail "nothing was printed"
# Typed through xterm, the Tamil is in the editor as its spelling.
grep -q 'kaa_puthiya' "$WORK/economies/14" || fail "typed Tamil did not arrive as its spelling"
echo ok
