#!/usr/bin/env bash
# An installed Atrel used by an ordinary user: `cmake --install` into a fresh prefix made
# read-only, the program started from the user's own folders as an unprivileged user. Help
# is found in share/atrel; Save Options and Save Desktop land in ~/.config/atrel
# (owner-only), F7's Tamil text and a print to a disk file in ~/.cache/atrel; the status
# line tells where F7's text went, and a restart finds the options and the desktop again.
# The Debian package of the same build installs (dpkg into a private root) with the same
# files and runs there too.
source "$(dirname "$0")/lib.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: making an unprivileged user needs root"
    exit 0
fi
BUILD="$(dirname "$ATREL_BIN")"
USER_NAME=atrel-e2e
id "$USER_NAME" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$USER_NAME" 2>/dev/null ||
    id "$USER_NAME" >/dev/null  # made meanwhile by another run

PREFIX="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
for f in bin/atrel libexec/atrel/t.exe libexec/atrel/p.exe libexec/atrel/Learn.exe \
    share/atrel/AtrelEnv.HLP share/man/man1/atrel.1; do
    [ -f "$PREFIX/$f" ] || fail "not installed: $f"
done
[ -f "$BUILD/informal.model" ] && { [ -f "$PREFIX/share/atrel/informal.model" ] || fail "no model"; }
chmod -R a-w "$PREFIX"
chmod 755 "$WORK"
HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR/docs" "$HOME_DIR/elsewhere"
printf 'vaNakkam\r\n' > "$HOME_DIR/docs/a.txt"
chown -R "$USER_NAME" "$HOME_DIR"

as_user() { runuser -u "$USER_NAME" -- env -i HOME="$HOME_DIR" PATH=/usr/bin:/bin "$@"; }
[ "$(as_user "$PREFIX/bin/atrel" --version)" = "atrel (Atrel) 1.0" ] || fail "--version"
as_user "$PREFIX/bin/atrel" --help | grep -q '^Usage: atrel \[FILE\]' || fail "--help"
# The installed transliterator finds its informal model in share/atrel from libexec/atrel.
if [ -f "$PREFIX/share/atrel/informal.model" ]; then
    got="$(printf 'vaNakkam\n' | as_user "$PREFIX/libexec/atrel/t.exe" --scheme informal - -)" ||
        fail "the installed t.exe could not read informally"
    [ "$got" = "வணக்கம்" ] || fail "the installed t.exe read: $got"
fi

# start_user_shell BIN: the user's shell in an 80x25 pane, in the user's documents.
start_user_shell() {
    tmux -L "$SOCKET" -f /dev/null new-session -d -s "$PANE" -x 80 -y 25 -c "$HOME_DIR/docs" \
        "runuser -u $USER_NAME -- env -i HOME=$HOME_DIR TERM=xterm-256color PATH=/usr/bin:/bin PS1='user\$ ' bash --norc --noprofile"
    tmux -L "$SOCKET" set-option -g -t "$PANE" status off >/dev/null
    tmux -L "$SOCKET" set-option -s escape-time 10 >/dev/null
    wait_for 'user\$'
}
start_atrel() {
    type_line "$1 $2; echo rc=\$?"
    wait_for 'Welcome to Atrel'
    keys Enter
    wait_gone 'Welcome to Atrel'
}
quit_atrel() {
    keys M-x
    wait_for 'Copyright'
    keys Enter
    wait_for 'rc=0'
    type_line clear
}

CONFIG="$HOME_DIR/.config/atrel"
CACHE="$HOME_DIR/.cache/atrel"
start_user_shell
start_atrel "$PREFIX/bin/atrel" a.txt
wait_row 1 "$HOME_DIR/docs/a.txt.*1"

# Help comes from share/atrel.
keys F1
wait_for '═ The editor ═'
keys Escape
wait_gone '═ The editor ═'

# Output Options: the port Disk File; then Save Options and Save Desktop.
keys M-o
wait_for 'Output Options'
keys o
wait_for 'Disk File'
keys f M-k
wait_gone 'Disk File'
keys M-o
wait_for 'Save Options'
keys s
keys M-d
wait_for 'Save to'
keys s
for _ in $(seq 1 600); do [ -f "$CONFIG/Atrel.DSK" ] && break; sleep 0.05; done
screen | grep -q 'Could not' && fail "a save was refused"
[ -f "$CONFIG/Atrel.CFG" ] && [ -f "$CONFIG/Atrel.DSK" ] || fail "nothing in $CONFIG"
[ "$(stat -c %a "$CONFIG")" = 700 ] || fail "$CONFIG is not the user's alone"
[ "$(stat -c %U "$CONFIG/Atrel.CFG")" = "$USER_NAME" ] || fail "the options are not the user's"

# F7: the Tamil text in the cache folder, and the status line says so.
keys F7
for _ in $(seq 1 600); do [ -s "$CACHE/Temp.tam" ] && break; sleep 0.05; done
[ -s "$CACHE/Temp.tam" ] || fail "t.exe wrote no Temp.tam"
wait_row 24 "Tamil text in $CACHE/Temp\\.tam"
screen | grep -Eq 'Abnormal Exit|not found|error' && fail "the run was reported as failed"
wait_row 1 "$HOME_DIR/docs/a.txt.*1"

# Print File to a disk file: no question, the PDF beside the Tamil text.
keys C-F7
for _ in $(seq 1 600); do [ -s "$CACHE/Temp.pdf" ] && break; sleep 0.05; done
head -c 5 "$CACHE/Temp.pdf" | grep -q '%PDF-' || fail "no PDF from the print to a disk file"
wait_row 1 "$HOME_DIR/docs/a.txt.*1"
screen | grep -q 'Output file write error\|Abnormal' && fail "the print was reported as failed"
quit_atrel

# Started again from another folder: the saved desktop and options come back.
type_line "cd $HOME_DIR/elsewhere"
start_atrel "$PREFIX/bin/atrel" ""
wait_row 1 "$HOME_DIR/docs/a.txt.*1"
rm -f "$CACHE/Temp.pdf"
keys C-F7
for _ in $(seq 1 600); do [ -s "$CACHE/Temp.pdf" ] && break; sleep 0.05; done
[ -s "$CACHE/Temp.pdf" ] || fail "the port Disk File was not kept: $(screen)"
wait_row 1 "$HOME_DIR/docs/a.txt.*1"
quit_atrel
ls "$PREFIX/bin" | grep -v '^atrel$' && fail "something was written beside the program"
tmux -L "$SOCKET" kill-server

# The Debian package: built from the same tree, installed by dpkg into a private root.
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-dev is missing (scripts/ensure_tools.sh test)"
(cd "$WORK" && cpack -G DEB -B "$WORK/pkg" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1) ||
    fail "cpack: $(tail -5 "$WORK/cpack.log")"
deb="$(ls "$WORK"/pkg/atrel_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for need in aspell-ta fonts-noto-core libpangocairo libstdc++6; do
    grep -q "$need" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
ROOT="$WORK/root"
mkdir -p "$ROOT/var/lib/dpkg/info" "$ROOT/var/lib/dpkg/updates"
touch "$ROOT/var/lib/dpkg/status"
dpkg --root="$ROOT" --force-depends --force-not-root --force-script-chrootless \
    --log=/dev/null -i "$deb" >"$WORK/dpkg.log" 2>&1 || fail "dpkg: $(tail -5 "$WORK/dpkg.log")"
for f in usr/bin/atrel usr/libexec/atrel/t.exe usr/libexec/atrel/p.exe \
    usr/libexec/atrel/Learn.exe usr/share/atrel/AtrelEnv.HLP usr/share/man/man1/atrel.1; do
    [ -f "$ROOT/$f" ] || fail "the package lacks $f"
done
if [ -f "$BUILD/informal.model" ]; then
    [ -f "$ROOT/usr/share/atrel/informal.model" ] || fail "the package lacks the model"
    printf 'vaNakkam\n' | "$ROOT/usr/libexec/atrel/t.exe" --scheme informal - - >/dev/null ||
        fail "the packaged t.exe could not read informally"
fi
# Its dependencies are there to be had on this system (apt resolves them, installs nothing).
apt-get -s -qq install "$deb" >"$WORK/apt.log" 2>&1 || fail "apt: $(tail -5 "$WORK/apt.log")"

rm -rf "$CONFIG" "$CACHE"
start_user_shell
start_atrel "$ROOT/usr/bin/atrel" a.txt
wait_row 1 "$HOME_DIR/docs/a.txt.*1"
keys F7
for _ in $(seq 1 600); do [ -s "$CACHE/Temp.tam" ] && break; sleep 0.05; done
[ -s "$CACHE/Temp.tam" ] || fail "the packaged t.exe wrote no Temp.tam"
wait_row 24 "Tamil text in $CACHE/Temp\\.tam"
quit_atrel
echo ok
