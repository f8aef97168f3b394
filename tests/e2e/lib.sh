# Shared helpers of the end-to-end tests: the built program runs in a private tmux server at
# 80x25; tests wait for screen contents (never fixed sleeps) and the server is removed on exit.
set -euo pipefail

ATREL_BIN="$(readlink -f "$1")"
SOCKET="atrel-e2e-$$-$RANDOM"
WORK="$(mktemp -d)"
PANE="main"
# The user cache folder of the programs run here (HOME is $WORK): tool output and the swap
# file go there while the program's folder has no temp/.
CACHE="$WORK/.cache/atrel"

cleanup() {
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    # The pane's shell may still be writing its history as it goes; try again briefly.
    for _ in 1 2 3 4 5; do rm -rf "$WORK" 2>/dev/null && break; sleep 0.1; done
}
trap cleanup EXIT

# Copies the program into a fresh directory so that its own files (Atrel.CFG...) land there.
install_program() {
    mkdir -p "$WORK/bin"
    cp "$ATREL_BIN" "$WORK/bin/atrel"
}

# start_shell: a plain shell in an 80x25 pane, in $WORK.
start_shell() {
    tmux -L "$SOCKET" -f /dev/null new-session -d -s "$PANE" -x 80 -y 25 -c "$WORK" \
        "env -i HOME=$WORK TERM=xterm-256color PATH=/usr/bin:/bin PS1='e2e\$ ' bash --norc --noprofile"
    tmux -L "$SOCKET" set-option -g -t "$PANE" status off >/dev/null
    tmux -L "$SOCKET" set-option -s escape-time 10 >/dev/null
    wait_for 'e2e\$' 10
}

keys() { tmux -L "$SOCKET" send-keys -t "$PANE" "$@"; }
type_line() { tmux -L "$SOCKET" send-keys -t "$PANE" -l "$1"; tmux -L "$SOCKET" send-keys -t "$PANE" Enter; }
screen() { tmux -L "$SOCKET" capture-pane -p -t "$PANE"; }
screen_row() { screen | sed -n "$(($1 + 1))p"; }
# resize COLUMNS ROWS: the pane (the terminal the program sees) takes that size.
resize() { tmux -L "$SOCKET" resize-window -t "$PANE" -x "$1" -y "$2"; }

# wait_for PATTERN [SECONDS]: waits until the screen matches the extended regex.
wait_for() {
    local pattern="$1" limit="${2:-10}"
    local deadline=$((SECONDS + limit))
    while ! screen | grep -Eq -- "$pattern"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out waiting for: $pattern" >&2
            echo "---- screen ----" >&2
            screen >&2
            exit 1
        fi
        sleep 0.05
    done
}

# wait_gone PATTERN [SECONDS]: waits until the screen no longer matches.
wait_gone() {
    local pattern="$1" limit="${2:-10}"
    local deadline=$((SECONDS + limit))
    while screen | grep -Eq -- "$pattern"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out waiting for the screen to lose: $pattern" >&2
            screen >&2
            exit 1
        fi
        sleep 0.05
    done
}

# wait_row ROW PATTERN [SECONDS]: waits until that row matches.
wait_row() {
    local row="$1" pattern="$2" limit="${3:-10}"
    local deadline=$((SECONDS + limit))
    while ! screen_row "$row" | grep -Eq -- "$pattern"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out waiting for row $row to match: $pattern" >&2
            screen >&2
            exit 1
        fi
        sleep 0.05
    done
}

expect_row() {
    local row="$1" pattern="$2" text
    text="$(screen_row "$row")"
    if ! grep -Eq -- "$pattern" <<<"$text"; then
        echo "row $row does not match '$pattern': '$text'" >&2
        screen >&2
        exit 1
    fi
}

fail() { echo "FAIL: $*" >&2; screen >&2; exit 1; }

# enter_dos_shell: File, DOS shell; returns once the shell (a script that writes its pid to
# $WORK/shell.pid) runs and the program's swap file is in place.
enter_dos_shell() {
    keys M-f
    wait_for 'DOS shell'
    keys d
    wait_for 'Allocated [0-9]+ bytes on disk'
    for _ in $(seq 1 100); do [ -s "$WORK/shell.pid" ] && break; sleep 0.05; done
    [ -f "$CACHE/Atrel.swp" ] || fail "no swap file while the shell runs"
}

# The pane with its colours and trailing blanks, the clock's row aside. tmux leaves erased
# cells out of it, so an erase where the program should have drawn shows as a missing cell.
pane_cells() { tmux -L "$SOCKET" capture-pane -p -e -N -t "$PANE" | sed 1d; }
# settled_pane [cursor]: the pane once it has stopped changing: alike for a quarter of a
# second (a resize is redrawn once its burst of signals is over); with `cursor`, the cursor's
# place "COLUMN,ROW" follows as a last line and must have stopped too.
settled_pane() {
    local last="" now same=0
    for _ in $(seq 1 200); do
        now="$(pane_cells)"
        [ "${1:-}" = cursor ] && now+=$'\n'"$(tmux -L "$SOCKET" display -p -t "$PANE" '#{cursor_x},#{cursor_y}')"
        if [ -n "$now" ] && [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 5 ] && { printf '%s\n' "$now"; return; }
        else
            same=0
        fi
        last="$now"
        sleep 0.05
    done
    printf '%s\n' "$last"
}

# record_steps DIR COMMAND [cursor]: in a fresh shell, runs COMMAND (the program, from $WORK)
# and sends it the array `steps` one by one, keeping the settled pane after each in DIR/1,
# DIR/2... (see settled_pane for `cursor`); then leaves the program saving nothing and stops
# the server. A step is keys for send-keys, `type:TEXT` or `tamil:TEXT` typed as it is (the
# latter as a Tamil keyboard or input method types), or `size:COLUMNSxROWS`.
record_steps() {
    local out="$1" command="$2" step i=0
    mkdir -p "$out"
    start_shell
    type_line "$command; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    for step in "${steps[@]}"; do
        case "$step" in
            type:* | tamil:*) keys -l "${step#*:}" ;;
            size:*) local s="${step#size:}"; resize "${s%x*}" "${s#*x}" ;;
            *) keys $step ;;
        esac
        i=$((i + 1))
        settled_pane "${3:-}" > "$out/$i"
    done
    keys M-x
    wait_for 'Save'
    keys n n n
    wait_for 'Copyright'
    keys Enter
    wait_for 'rc=0'
    tmux -L "$SOCKET" kill-server
    rm -f "$WORK"/*.save
}
