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

# start_pane DIRECTORY PROMPT COMMAND: COMMAND, a shell whose prompt ends in PROMPT, in an
# 80x25 pane in DIRECTORY; returns once it prompts.
start_pane() {
    tmux -L "$SOCKET" -f /dev/null new-session -d -s "$PANE" -x 80 -y 25 -c "$1" "$3"
    tmux -L "$SOCKET" set-option -g -t "$PANE" status off >/dev/null
    tmux -L "$SOCKET" set-option -s escape-time 10 >/dev/null
    wait_for "$2"
}
# start_shell: a plain shell in an 80x25 pane, in $WORK.
start_shell() {
    start_pane "$WORK" 'e2e\$' \
        "env -i HOME=$WORK TERM=xterm-256color PATH=/usr/bin:/bin PS1='e2e\$ ' bash --norc --noprofile"
}
# start_user_shell USER HOME DIRECTORY: the shell of USER (run as that user through runuser)
# with HOME, in an 80x25 pane in DIRECTORY; its prompt is "user$".
start_user_shell() {
    start_pane "$3" 'user\$' \
        "runuser -u $1 -- env -i HOME=$2 TERM=xterm-256color PATH=/usr/bin:/bin PS1='user\$ ' bash --norc --noprofile"
}

# end_server: the tmux server ends, and the programs in its panes with it; the next
# start_shell starts a server of its own under a new socket name, so that it never meets the
# old one while that is still shutting down.
end_server() {
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    SOCKET="atrel-e2e-$$-$RANDOM"
}

keys() { tmux -L "$SOCKET" send-keys -t "$PANE" "$@"; }
type_line() { tmux -L "$SOCKET" send-keys -t "$PANE" -l "$1"; tmux -L "$SOCKET" send-keys -t "$PANE" Enter; }
screen() { tmux -L "$SOCKET" capture-pane -p -t "$PANE"; }
screen_row() { screen | sed -n "$(($1 + 1))p"; }
# resize COLUMNS ROWS: the pane (the terminal the program sees) takes that size.
resize() { tmux -L "$SOCKET" resize-window -t "$PANE" -x "$1" -y "$2"; }

# wait_for PATTERN [SECONDS]: waits until the screen matches the extended regex.
wait_for() {
    local pattern="$1" limit="${2:-30}"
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
    local pattern="$1" limit="${2:-30}"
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
    local row="$1" pattern="$2" limit="${3:-30}"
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

# pane_program_pid NAME: the pid of the program NAME that runs in the pane (the pane's shell's
# child, or further down where the shell runs under runuser).
pane_program_pid() {
    local todo next p
    todo="$(tmux -L "$SOCKET" display -p -t "$PANE" '#{pane_pid}')"
    while [ -n "$todo" ]; do
        next=""
        for p in $todo; do
            [ "$(cat "/proc/$p/comm" 2>/dev/null)" = "$1" ] && { echo "$p"; return; }
            next="$next $(pgrep -P "$p" | tr '\n' ' ' || true)"
        done
        todo="$(echo $next)"
    done
    return 1
}

# program_reads PID: the bytes the program has read so far (keys, its resize signals, files).
program_reads() {
    local line
    while read -r line; do
        [[ "$line" == rchar:* ]] && { echo "${line#rchar: }"; return; }
    done <"/proc/$1/io"
}

# program_idle PID: true while every thread of the program sleeps in poll for input and it has
# no child running: it has done all it was sent and waits for more (a key waiting unread would
# have woken it). 2 when the program is gone.
program_idle() {
    local task line call
    [ -d "/proc/$1/task" ] || return 2
    for task in "/proc/$1"/task/*; do
        read -r line <"$task/stat" 2>/dev/null || return 2
        line="${line##*) }"  # the state follows the command name in parentheses
        [ "${line%% *}" = S ] || return 1
        line=""
        read -r line <"$task/wchan" 2>/dev/null || true
        [[ "$line" == *poll* ]] || return 1  # a wait in read, write or waitpid is work
        # A poll on no descriptors is a pause (letting late replies arrive before the
        # terminal is handed over), not a wait for input.
        call=()
        read -r -a call <"$task/syscall" 2>/dev/null || true
        [[ "${call[0]:-}" =~ ^(7|271)$ && "${call[2]:-}" = 0x0 ]] && return 1
        line=""
        read -r line <"$task/children" 2>/dev/null || true
        [ -z "$line" ] || return 1
    done
}

# wait_idle PID: waits until the program is idle (program_idle), so that whatever it did for
# the last key, a tool or DOS shell it ran included, is over and it has the terminal back.
wait_idle() {
    local rc deadline=$((SECONDS + 30))
    for (( ; ; )); do
        rc=0
        program_idle "$1" || rc=$?
        [ "$rc" -eq 0 ] && return
        [ "$rc" -eq 2 ] && fail "the program ended"
        [ "$SECONDS" -ge "$deadline" ] && fail "the program was still busy after 30 seconds"
        sleep 0.05
    done
}

# terminal_size_is PID "ROWS COLUMNS" OTHER: whether the program's terminal has that size
# (OTHER not empty: any other size; "ROWS COLUMNS" blank: any size).
terminal_size_is() {
    [ -z "${2// /}" ] && return 0
    local now
    now="$(stty -F "/proc/$1/fd/0" size 2>/dev/null)" || return 1
    if [ -n "$3" ]; then [ "$now" != "$2" ]; else [ "$now" = "$2" ]; fi
}

# settled_screen CAPTURE PID READS [COLUMNS ROWS | !COLUMNS ROWS]: prints what the function
# CAPTURE prints once the program PID has drawn all of a step it was sent when it had read
# READS bytes (READS empty: the step sends it nothing): it has read more since, it is idle
# (program_idle), its terminal has COLUMNS x ROWS (with "!", any other size: a resize in
# pixels), so that a resize has reached it, and CAPTURE read while all that holds gives the
# same text SETTLE_LOOKS times (6 unless set) over at least a quarter of a second (the
# terminal has taken in the program's last output, and a lone Esc's short wait is over). A slow machine only makes this
# take longer; a minute without it fails the test.
settled_screen() {
    local capture="$1" pid="$2" reads="$3" size="${5:-} ${4:-}" other=""
    [[ "$size" == *!* ]] && { other=1; size="${size/!/}"; }
    local last="" now same=0 since=0 rc deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        rc=0
        program_idle "$pid" || rc=$?
        [ "$rc" -eq 2 ] && fail "the program ended while a step was being drawn"
        if [ "$rc" -eq 0 ] && { [ -z "$reads" ] || [ "$(program_reads "$pid")" -gt "$reads" ]; } &&
            terminal_size_is "$pid" "$size" "$other"; then
            now="$("$capture")"
            if [ -n "$now" ] && [ "$now" = "$last" ]; then
                same=$((same + 1))
                if [ "$same" -ge $((${SETTLE_LOOKS:-6} - 1)) ] && [ $((${EPOCHREALTIME/./} - since)) -ge 250000 ]; then
                    printf '%s\n' "$now"
                    return
                fi
            else
                same=0
                since=${EPOCHREALTIME/./}
            fi
            last="$now"
        else
            same=0
            last=""
        fi
        sleep 0.05
    done
    fail "the screen did not settle in a minute (program $pid, terminal ${4:-} ${5:-})"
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
    for _ in $(seq 1 600); do [ -s "$WORK/shell.pid" ] && break; sleep 0.05; done
    [ -f "$CACHE/Atrel.swp" ] || fail "no swap file while the shell runs"
}

# The pane with its colours and trailing blanks, the clock's row aside. tmux leaves erased
# cells out of it, so an erase where the program should have drawn shows as a missing cell.
pane_cells() { tmux -L "$SOCKET" capture-pane -p -e -N -t "$PANE" | sed 1d; }

# The texts of the sessions compared with ATREL_OUTPUT=plain, the same in tmux and in xterm:
# write_tamil_texts makes t.txt (80 lines of romanised Tamil words) and b.txt (one line);
# write_economy_texts makes long.txt (120 long lines) and b.txt (30 short ones), in $WORK.
write_tamil_texts() {
    local words=(vaNakkam thamizh naaTu inRu kaN paaTam n^ooy maRRum ezhuththu ulakam) i
    for i in $(seq 1 80); do
        printf '%s %s %s vari %s\r\n' "${words[$((i % 10))]}" "${words[$(((i + 3) % 10))]}" \
            "${words[$(((i + 7) % 10))]}" "$i"
    done > "$WORK/t.txt"
    printf 'maRRoru kOppu\r\n' > "$WORK/b.txt"
}
write_economy_texts() {
    local i
    for i in $(seq -w 1 120); do
        printf 'line %s of the text, with words to move %s and a little more text here\r\n' "$i" "$i"
    done > "$WORK/long.txt"
    for i in $(seq -w 1 30); do printf 'second file %s\r\n' "$i"; done > "$WORK/b.txt"
}

# record_steps DIR COMMAND CAPTURE: in a fresh shell, runs COMMAND (the program atrel, from
# $WORK) and sends it the array `steps` one by one, keeping what the function CAPTURE prints
# after each, once the program has drawn all of the step (settled_screen), in DIR/1, DIR/2...;
# then leaves the program saving nothing and ends the server. A step is keys for send-keys,
# `type:TEXT` or `tamil:TEXT` typed as it is (the latter as a Tamil keyboard or input method
# types), or `size:COLUMNSxROWS`.
record_steps() {
    local out="$1" command="$2" capture="$3" step i=0 pid reads size="80 25"
    mkdir -p "$out"
    start_shell
    type_line "$command; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    pid="$(pane_program_pid atrel)" || fail "no program running"
    settled_screen "$capture" "$pid" "" $size >/dev/null  # the first screen is whole
    for step in "${steps[@]}"; do
        reads="$(program_reads "$pid")"
        case "$step" in
            type:* | tamil:*) keys -l "${step#*:}" ;;
            size:*) local s="${step#size:}"; size="${s%x*} ${s#*x}"; resize $size ;;
            *) keys $step ;;
        esac
        i=$((i + 1))
        settled_screen "$capture" "$pid" "$reads" $size > "$out/$i"
    done
    keys M-x
    wait_for 'Save'
    keys n n n
    wait_for 'Copyright'
    keys Enter
    wait_for 'rc=0'
    end_server
    rm -f "$WORK"/*.save
}
