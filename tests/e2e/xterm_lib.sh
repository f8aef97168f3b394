# Helpers for runs in a real xterm, on a private X server: keys go in through xdotool and the
# screen is read through xterm's own print-screen into a file (with its colours as SGR), so
# lib.sh's waits (wait_for, wait_row, expect_row) work on its text unchanged. Source after
# lib.sh; everything started here is stopped on exit.

XVFB_PID=""
XTERM_PID=""
XWINDOW=""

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
    local deadline=$((SECONDS + 10))
    if [ -z "$XVFB_PID" ]; then
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
        XVFB_PID=$!
        # The server writes its display number, then a line end, once it takes clients.
        until [ -s "$WORK/display" ] &&
            [ "$(tail -c 1 "$WORK/display" | od -An -tx1 | tr -d ' ')" = 0a ]; do
            [ "$SECONDS" -ge "$deadline" ] && { echo "no X server" >&2; exit 1; }
            sleep 0.05
        done
        export DISPLAY=":$(tr -dc 0-9 <"$WORK/display")"
    fi
    # F12 prints the screen, colours as SGR; synthetic key events are accepted.
    env -i DISPLAY="$DISPLAY" HOME="$WORK" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        xterm -geometry 80x25 -fa 'DejaVu Sans Mono' -fs 10 \
        -xrm "XTerm*printerCommand: cat > $WORK/xterm-screen.part && mv $WORK/xterm-screen.part $WORK/xterm-screen" \
        -xrm 'XTerm*printAttributes: 2' -xrm 'XTerm*printerAutoClose: true' \
        -xrm 'XTerm*allowSendEvents: true' \
        -xrm 'XTerm*VT100.translations: #override <Key>F12: print()' \
        -e bash -c "cd '$WORK' && TERM=xterm-256color $1" 2>"$WORK/xterm.log" &
    XTERM_PID=$!
    deadline=$((SECONDS + 20))
    until XWINDOW="$(xdotool search --pid "$XTERM_PID" 2>/dev/null | head -1)" && [ -n "$XWINDOW" ]; do
        if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$XTERM_PID" 2>/dev/null; then
            echo "no xterm window on $DISPLAY:" >&2
            cat "$WORK/xterm.log" >&2
            exit 1
        fi
        sleep 0.05
    done
}

# xkeys KEY...: xdotool key names (Down, BackSpace, Prior, alt+x...).
xkeys() { xdotool key --window "$XWINDOW" --delay 20 "$@" 2>/dev/null; }
xtype() { xdotool type --window "$XWINDOW" --delay 20 "$1" 2>/dev/null; }

# The screen as xterm holds it, one line per row, each cell's colours given by SGR.
screen_colours() {
    rm -f "$WORK/xterm-screen"
    xdotool key --window "$XWINDOW" F12 2>/dev/null
    local deadline=$((SECONDS + 5))
    until [ -e "$WORK/xterm-screen" ]; do
        [ "$SECONDS" -ge "$deadline" ] && return 0
        sleep 0.02
    done
    cat "$WORK/xterm-screen"
}

# Its text alone.
screen() { screen_colours | sed -e $'s/\x1b#5//g' -e $'s/\x1b\\[[0-9;]*m//g' -e $'s/\r$//'; }
