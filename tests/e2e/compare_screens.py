#!/usr/bin/env python3
# Compares two recordings of the same session, one screen per step (files 1..STEPS in each
# directory), cell by cell: letter, foreground, background and the other renditions, blanks
# included. FORMAT tells how a screen was read: "html", xterm's HTML dump (one row per line,
# a span per run of cells), or "sgr", tmux's capture-pane -e -N (SGR codes before the cells
# they apply to, each row starting from the plain rendition). A cell one recording has and
# the other lacks (tmux leaves erased cells out of its capture) counts as a difference.
import html
import re
import sys

SPAN = re.compile(r"<span class='([^']*)' style='color: ([^;]*); background: ([^']*)'>(.*?)</span>")
SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def html_row(line):
    row = []
    for flags, fg, bg, text in SPAN.findall(line):
        # The odd and even row marks aside, flags are bold, underline and the like.
        flags = " ".join(f for f in flags.split() if f not in ("od", "ev"))
        row += [(ch, fg, bg, flags) for ch in html.unescape(text)]
    return row


def sgr_row(line):
    row = []
    fg, bg, flags = 39, 49, frozenset()
    pos = 0
    for m in SGR.finditer(line + "\x1b[m"):
        row += [(ch, fg, bg, tuple(sorted(flags))) for ch in line[pos:m.start()]]
        pos = m.end()
        codes = [int(c) for c in re.split("[;:]", m.group(1)) if c] or [0]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c == 0:
                fg, bg, flags = 39, 49, frozenset()
            elif 30 <= c <= 37 or 90 <= c <= 97 or c == 39:
                fg = c
            elif 40 <= c <= 47 or 100 <= c <= 107 or c == 49:
                bg = c
            elif c in (38, 48):  # 256 or direct colours: keep the whole parameter
                n = 3 if i + 1 < len(codes) and codes[i + 1] == 5 else 5
                value = (c, *codes[i + 1:i + n])
                fg, bg = (value, bg) if c == 38 else (fg, value)
                i += n - 1
            elif 21 <= c <= 29:
                flags = flags - {c - 20, 2 if c == 22 else c - 20}
            else:
                flags = flags | {c}
            i += 1
    return row


def cells(path, parse):
    text = open(path, encoding="utf-8", errors="replace").read()
    return [parse(line) for line in text.splitlines()]


def main():
    form, a_dir, b_dir, steps = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    parse = html_row if form == "html" else sgr_row
    for step in range(1, steps + 1):
        a, b = cells(f"{a_dir}/{step}", parse), cells(f"{b_dir}/{step}", parse)
        if not a or len(a) != len(b):
            sys.exit(f"step {step}: {len(a)} rows against {len(b)}")
        for y, (ra, rb) in enumerate(zip(a, b)):
            for x in range(max(len(ra), len(rb))):
                ca, cb = (ra[x] if x < len(ra) else None), (rb[x] if x < len(rb) else None)
                if ca != cb:
                    sys.exit(f"step {step}, row {y + 1}, column {x}: {ca} against {cb}")


main()
