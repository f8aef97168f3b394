#!/usr/bin/env bash
# Two ways of sending the same session to a real xterm must leave the same screen: once with
# every economy and the left/right margins xterm offers, once with ATREL_OUTPUT=plain (cursor
# positions, colours and characters only). After each step (resizes included) the screen,
# printed by xterm with its colours, is compared cell by cell: letter, background, and the
# foreground of every cell that is not blank (a blank's foreground is nothing anyone sees).
# The clock's row is left out.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xterm_lib.sh"

install_program
for i in $(seq -w 1 120); do
    printf 'line %s of the text, with words to move %s and a little more text here\r\n' "$i" "$i"
done > "$WORK/long.txt"
for i in $(seq -w 1 30); do printf 'second file %s\r\n' "$i"; done > "$WORK/b.txt"

# The screen once it has stopped changing (two prints alike, the clock's row aside).
settled() {
    local last="" now
    for _ in $(seq 1 50); do
        now="$(screen_colours | sed 1d)"
        [ -n "$now" ] && [ "$now" = "$last" ] && { printf '%s\n' "$now"; return; }
        last="$now"
    done
    printf '%s\n' "$last"
}

steps=(
    "Return" "alt+f" "Down Down" "Escape Escape" "alt+o" "Escape" "F5" "F6"
    "ctrl+F5" "Right Right Right Down" "shift+Left shift+Left" "Return" "alt+w" "Escape"
    "type:typing in a window " "Down Down Down Down Down Down" "type:abc"
    "BackSpace BackSpace Delete Delete" "ctrl+y" "Next Next" "ctrl+Home" "End" "F6" "F5"
    "Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down"
    "Down Down Down Down Down Down Down Down Down Down Down Down Down" "type:xyz" "Return"
    "type:new line" "Up Up Up" "Prior" "F1" "Escape"
    "size:1000x520" "type:wider " "Down Down BackSpace" "size:420x260" "type:narrow" "Next"
    "size:644x429" "Up Up" "type:x"
)

run() {
    local mode="$1" out="$2" step i=0
    mkdir -p "$out"
    start_xterm "$mode bin/atrel long.txt b.txt"
    wait_for 'Welcome to Atrel' 20
    for step in "${steps[@]}"; do
        case "$step" in
            type:*) xtype "${step#type:}" ;;
            size:*)  # the window's size in pixels: the terminal follows it
                local pixels="${step#size:}"
                xdotool windowsize "$XWINDOW" "${pixels%x*}" "${pixels#*x}" 2>/dev/null
                ;;
            *) xkeys $step ;;
        esac
        i=$((i + 1))
        settled > "$out/$i"
    done
    kill "$XTERM_PID" 2>/dev/null || true
    wait "$XTERM_PID" 2>/dev/null || true
    XTERM_PID=""
    rm -f "$WORK"/*.save
}

run "" "$WORK/economies"
run "ATREL_OUTPUT=plain" "$WORK/plain"

python3 - "$WORK/economies" "$WORK/plain" "${#steps[@]}" <<'PY'
import re, sys
def cells(path):
    rows = []
    for line in open(path, encoding="utf-8", errors="replace").read().splitlines():
        row = []
        for attr, text in re.findall(r"\x1b\[([0-9;]*)m([^\x1b]*)", line.replace("\x1b#5", "")):
            codes = [int(c) for c in attr.split(";") if c]
            fg = next((c for c in codes if 30 <= c <= 37 or 90 <= c <= 97), 39)
            bg = next((c for c in codes if 40 <= c <= 47 or 100 <= c <= 107), 49)
            row += [(ch, bg, fg if ch != " " else None) for ch in text]
        rows.append(row)
    return rows
a_dir, b_dir, steps = sys.argv[1], sys.argv[2], int(sys.argv[3])
for step in range(1, steps + 1):
    a, b = cells(f"{a_dir}/{step}"), cells(f"{b_dir}/{step}")
    if not a or len(a) != len(b):
        sys.exit(f"step {step}: {len(a)} rows against {len(b)}")
    for y, (ra, rb) in enumerate(zip(a, b)):
        for x in range(max(len(ra), len(rb))):
            # xterm leaves out of its print the cells an erase left at a row's end, colour
            # and all: there only the letters can be compared (they must be blanks).
            if x >= len(ra) or x >= len(rb):
                ca, cb = (ra[x][0] if x < len(ra) else " "), (rb[x][0] if x < len(rb) else " ")
            else:
                ca, cb = ra[x], rb[x]
            if ca != cb:
                sys.exit(f"step {step}, row {y + 1}, column {x}: {ca} against {cb}")
PY
grep -q . "$WORK/economies/$((${#steps[@]}))" || fail "nothing was printed"
echo ok
