# Helpers for runs in a real xterm, on a private X server. Keys, clicks and the wheel go in as
# real input (xdotool through the XTEST extension, the pointer moved into the window), since
# xterm ignores synthetic events and, told to take them, stops passing the mouse on. The
# screen is read through xterm's own HTML dump, which has every cell with both its colours
# (erased ones too), so lib.sh's waits (wait_for, wait_row, expect_row) work on its text
# unchanged. Source after lib.sh; everything started here is stopped on exit.

XVFB_PID=""
XTERM_PID=""
XWINDOW=""
XBORDER=2  # xterm's internal border, in pixels

xterm_cleanup() {
    [ -n "$XTERM_PID" ] && kill "$XTERM_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    cleanup
}
trap xterm_cleanup EXIT

# start_xterm COMMAND: COMMAND runs in an 80x25 xterm (TERM=xterm-256color) in $WORK; the X
# server is started with the first one.
start_xterm() {
    local deadline=$((SECONDS + 30)) try
    # A server started at the same moment elsewhere on the machine may take the display
    # number ours was given: then ours is gone or does not answer, and another is started.
    for try in 1 2 3; do
        [ -n "$XVFB_PID" ] && break
        rm -f "$WORK/display"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
        XVFB_PID=$!
        # The server writes its display number, then a line end, once it takes clients.
        until [ -s "$WORK/display" ] &&
            [ "$(tail -c 1 "$WORK/display" | od -An -tx1 | tr -d ' ')" = 0a ]; do
            [ "$SECONDS" -ge "$deadline" ] && { echo "no X server" >&2; exit 1; }
            sleep 0.05
        done
        export DISPLAY=":$(tr -dc 0-9 <"$WORK/display")"
        if ! kill -0 "$XVFB_PID" 2>/dev/null || ! xdotool getdisplaygeometry >/dev/null 2>&1; then
            kill "$XVFB_PID" 2>/dev/null || true
            wait "$XVFB_PID" 2>/dev/null || true
            XVFB_PID=""
        fi
    done
    [ -n "$XVFB_PID" ] || { echo "no X server answers" >&2; exit 1; }
    # F12 dumps the screen as HTML into xterm's own directory.
    mkdir -p "$WORK/dumps"
    (cd "$WORK/dumps" && exec env -i DISPLAY="$DISPLAY" HOME="$WORK" PATH=/usr/bin:/bin \
        LANG=C.UTF-8 xterm -geometry 80x25 -fa 'DejaVu Sans Mono' -fs 10 -b "$XBORDER" \
        -xrm 'XTerm*VT100.translations: #override <Key>F12: dump-html()' \
        -e bash -c "cd '$WORK' && TERM=xterm-256color $1") 2>"$WORK/xterm.log" &
    XTERM_PID=$!
    deadline=$((SECONDS + 60))
    until XWINDOW="$(xdotool search --pid "$XTERM_PID" 2>/dev/null | head -1)" && [ -n "$XWINDOW" ]; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$XTERM_PID" 2>/dev/null; then
            echo "no xterm window on $DISPLAY:" >&2
            cat "$WORK/xterm.log" >&2
            exit 1
        fi
        sleep 0.05
    done
    # No window manager: the keyboard goes to the focused window, and the pointer stays in it.
    until xdotool windowfocus "$XWINDOW" 2>/dev/null; do
        [ "$SECONDS" -ge "$deadline" ] && { echo "cannot focus xterm" >&2; exit 1; }
        sleep 0.05
    done
    xdotool mousemove --window "$XWINDOW" 10 10 2>/dev/null
}

# xterm reads what the program wrote before it takes the next key, so a dump (made for F12)
# shows all of it: three dumps alike are enough for settled_screen.
SETTLE_LOOKS=3

# xterm_program_pid NAME: the pid of the program NAME that the xterm's shell runs (the shell
# may also have become it).
xterm_program_pid() {
    local child
    for child in $(pgrep -P "$XTERM_PID"); do
        if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = "$1" ]; then echo "$child"; return; fi
        pgrep -P "$child" -x "$1" && return
    done
    return 1
}

# xterm_size PID: "COLUMNS ROWS" of the program's terminal.
xterm_size() { local r c; read -r r c < <(stty -F "/proc/$1/fd/0" size); echo "$c $r"; }

# xkeys KEY...: xdotool key names (Down, BackSpace, Prior, alt+x...), far enough apart that
# two Escapes are not read as Alt+Esc.
xkeys() { xdotool key --delay 60 "$@" 2>/dev/null; }
xtype() { xdotool type --delay 20 "$1" 2>/dev/null; }

# The size of one cell in pixels, "WIDTH HEIGHT", from the window's size and its 80x25 cells
# (or COLUMNS ROWS given).
cell_size() {
    local geometry w h
    geometry="$(xdotool getwindowgeometry --shell "$XWINDOW" 2>/dev/null)"
    w="$(sed -n 's/^WIDTH=//p' <<<"$geometry")"
    h="$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
    echo $(((w - 2 * XBORDER) / ${1:-80})) $(((h - 2 * XBORDER) / ${2:-25}))
}

# xpoint COLUMN ROW: the real pointer to the middle of that cell (0-based).
xpoint() {
    local cw ch
    read -r cw ch < <(cell_size "${3:-80}" "${4:-25}")
    xdotool mousemove --window "$XWINDOW" $((XBORDER + $1 * cw + cw / 2)) \
        $((XBORDER + $2 * ch + ch / 2)) 2>/dev/null
}
# xclick COLUMN ROW [BUTTON]: press and release there; BUTTON 4 and 5 turn the wheel.
xclick() { xpoint "$1" "$2" && xdotool click "${3:-1}" 2>/dev/null; }
# xdrag FROM_COLUMN FROM_ROW TO_COLUMN TO_ROW: the left button held from one cell to another.
xdrag() {
    xpoint "$1" "$2" && xdotool mousedown 1 2>/dev/null
    xpoint "$3" "$4" && xdotool mouseup 1 2>/dev/null
}

# The screen as xterm holds it: the HTML rows of its dump, one line per row, each run of cells
# a span with its foreground and background. The dump writes every blank as a no-break space;
# it is given back as a space (the program's own no-break space reads as one too).
screen_colours() {
    rm -f "$WORK"/dumps/*.xhtml
    xdotool key F12 2>/dev/null
    local deadline=$((SECONDS + 20)) file=""
    until file="$(ls "$WORK"/dumps/*.xhtml 2>/dev/null | head -1)" && [ -n "$file" ] &&
        grep -q '</html>' "$file"; do
        [ "$SECONDS" -ge "$deadline" ] && return 0
        sleep 0.02
    done
    # Held whole, then written at once: a reader that stops early (grep -q) takes no signal
    # from a half-written pipe.
    local rows
    rows="$(sed -n '/<pre>/,/<\/pre>/p' "$file" |
        sed -e 's/^ *<pre>//' -e '/^<\/pre>/d' -e $'s/\xc2\xa0/ /g')"
    printf '%s\n' "$rows"
}

# Its text alone.
screen() {
    local text
    text="$(screen_colours | sed -e 's/<[^>]*>//g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' \
        -e "s/&#39;/'/g" -e 's/&apos;/'"'"'/g' -e 's/&amp;/\&/g')"
    printf '%s\n' "$text"
}

# The screen with its colours, the clock's row aside.
xterm_cells() { screen_colours | sed 1d; }

# xterm_record_steps DIR COMMAND: runs COMMAND (the program atrel, from $WORK) in a fresh
# xterm and sends it the array `steps` one by one, keeping the screen (xterm_cells) after
# each, once the program has drawn all of the step (settled_screen), in DIR/1, DIR/2...; then
# ends the xterm. A step is xdotool key names, `type:TEXT`, `click:COLUMN,ROW`,
# `wheel:COLUMN,ROW,BUTTON`, `drag:COLUMN,ROW,COLUMN,ROW`, `size:WIDTHxHEIGHT` (the window's
# size in pixels: the terminal follows it) or `tamil:LETTER:REGEX`, a letter outside the
# keyboard map (xdotool maps a spare key to it for the moment) and what the editor must then
# show. A step that ends in "=REGEX" must leave the screen matching it: it is given time for
# that before the screen is kept, and one that never shows it did not reach the program.
xterm_record_steps() {
    local out="$1" step i=0 pid reads size
    mkdir -p "$out"
    start_xterm "$2"
    wait_for 'Welcome to Atrel'
    pid="$(xterm_program_pid atrel)" || fail "no program running"
    settled_screen xterm_cells "$pid" "" $(xterm_size "$pid") >/dev/null  # the first screen
    for step in "${steps[@]}"; do
        reads="$(program_reads "$pid")"
        size="$(xterm_size "$pid")"
        local expect=""
        if [[ "$step" == *=* ]]; then expect="${step#*=}"; step="${step%%=*}"; fi
        local at="${step#*:}"
        case "$step" in
            type:*) xtype "$at" ;;
            tamil:*)
                xdotool type --window "$XWINDOW" --delay 150 "${at%%:*}" 2>/dev/null
                expect="${at#*:}"
                ;;
            click:*) xclick "${at%,*}" "${at#*,}" ;;
            wheel:*) IFS=, read -r c r b <<<"$at"; xclick "$c" "$r" "$b" ;;
            drag:*) IFS=, read -r c r c2 r2 <<<"$at"; xdrag "$c" "$r" "$c2" "$r2" ;;
            size:*)
                xdotool windowsize "$XWINDOW" "${at%x*}" "${at#*x}" 2>/dev/null
                size="!$size"  # settled once the terminal has another size
                ;;
            *) xkeys $step ;;
        esac
        i=$((i + 1))
        [ -z "$expect" ] || wait_for "$expect"
        settled_screen xterm_cells "$pid" "$reads" $size > "$out/$i"
    done
    kill "$XTERM_PID" 2>/dev/null || true
    wait "$XTERM_PID" 2>/dev/null || true
    XTERM_PID=""
    rm -f "$WORK"/*.save
}
