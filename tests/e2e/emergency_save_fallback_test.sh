#!/usr/bin/env bash
# SIGHUP to Atrel run by an unprivileged user whose file lies in a folder the user cannot
# write, started from another such folder: the unsaved text goes to the user's home folder;
# when that takes no file either, to /tmp. Each copy is the user's, owner-only, never over a
# file that is there, and the line printed names it.
source "$(dirname "$0")/lib.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: making an unprivileged user needs root"
    exit 0
fi
USER_NAME=atrel-e2e
id "$USER_NAME" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$USER_NAME" 2>/dev/null ||
    id "$USER_NAME" >/dev/null  # made meanwhile by another run

install_program
chmod 755 "$WORK" "$WORK/bin/atrel"
mkdir -p "$WORK/docs" "$WORK/start" "$WORK/home"
# A name of this run's own, since the last copy goes to the shared /tmp.
NAME="atrel-e2e-$$-$RANDOM.txt"
printf 'alpha\r\n' > "$WORK/docs/$NAME"
chmod 644 "$WORK/docs/$NAME"
chown "$USER_NAME" "$WORK/home"
printf 'older copy\n' > "$WORK/home/$NAME.save"
trap 'rm -f "/tmp/$NAME.save"; cleanup' EXIT

# The user's shell in an 80x25 pane, in the start folder.
tmux -L "$SOCKET" -f /dev/null new-session -d -s "$PANE" -x 80 -y 25 -c "$WORK/start" \
    "runuser -u $USER_NAME -- env -i HOME=$WORK/home TERM=xterm-256color PATH=/usr/bin:/bin PS1='user\$ ' bash --norc --noprofile"
tmux -L "$SOCKET" set-option -g -t "$PANE" status off >/dev/null
tmux -L "$SOCKET" set-option -s escape-time 10 >/dev/null
wait_for 'user\$'

# hang_up HOME: Atrel as the user with HOME as given; one key typed into the file, then
# SIGHUP from outside.
hang_up() {
    type_line clear
    wait_gone 'rc='
    type_line "HOME=$1 $WORK/bin/atrel ../docs/$NAME 2>&1; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    keys Enter
    wait_gone 'Welcome to Atrel'
    keys -l '1'
    wait_row 2 '1alpha'
    kill -HUP "$(pane_program_pid atrel)"
    wait_for 'rc=129'
}

# check_copy FILE: the user's own, mode 600, with the typed text.
check_copy() {
    [ -f "$1" ] || fail "no copy $1"
    [ "$(stat -c '%U %a' "$1")" = "$USER_NAME 600" ] || fail "$1 is $(stat -c '%U %a' "$1")"
    [ "$(od -An -c "$1" | tr -s ' ')" = " 1 a l p h a \r \n" ] || fail "$1 holds: $(od -c "$1")"
    tmux -L "$SOCKET" capture-pane -p -J -t "$PANE" |
        grep -qF "atrel: the unsaved text of $WORK/docs/$NAME is saved in $1" || fail "no line for $1"
}

hang_up "$WORK/home"
check_copy "$WORK/home/$NAME.1.save"
printf 'older copy\n' | cmp -s - "$WORK/home/$NAME.save" || fail "the older copy was written over"
ls "$WORK/docs" "$WORK/start" | grep -q '\.save' && fail "a copy where the user may not write"

# The home folder the user cannot write either: /tmp takes the copy.
hang_up "$WORK/start"
check_copy "/tmp/$NAME.save"
printf 'alpha\r\n' | cmp -s - "$WORK/docs/$NAME" || fail "the file was changed"
echo ok
