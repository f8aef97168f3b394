# A private CUPS scheduler for printing tests, sourced after lib.sh: cupsd listens on a Unix
# socket inside $WORK, its only printer is a raw queue whose backend copies each job (and
# its title) into $CUPS_OUT. Nothing leaves the machine. stop_cups runs on exit.
CUPS_DIR="$WORK/cups"
CUPS_OUT="$CUPS_DIR/out"

stop_cups() {
    if [ -f "$CUPS_DIR/pid" ]; then
        kill "$(cat "$CUPS_DIR/pid")" 2>/dev/null || true
        wait "$(cat "$CUPS_DIR/pid")" 2>/dev/null || true
        rm -f "$CUPS_DIR/pid"
    fi
}
trap 'stop_cups; cleanup' EXIT

# start_cups QUEUE...: the scheduler with one copying queue per name; the first is the
# default destination. Exports CUPS_SERVER for lp.
start_cups() {
    mkdir -p "$CUPS_DIR"/{root,spool,cache,state,log,tmp,bin/backend} "$CUPS_OUT"
    chmod 777 "$CUPS_OUT"
    ln -s /usr/lib/cups/daemon "$CUPS_DIR/bin/daemon"
    ln -s /usr/lib/cups/notifier "$CUPS_DIR/bin/notifier"
    cat > "$CUPS_DIR/bin/backend/copy" <<'BACKEND'
#!/bin/sh
# copy:DIR - writes job N to DIR/job-N.pdf (then its title to DIR/job-N.title).
[ $# -eq 0 ] && { echo 'direct copy "Unknown" "Copies jobs to a folder"'; exit 0; }
dest="${DEVICE_URI#copy:}"
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$dest/job-$1.part" || exit 1
printf '%s\n' "$3" > "$dest/job-$1.title"
mv "$dest/job-$1.part" "$dest/job-$1.pdf"
BACKEND
    chmod 0700 "$CUPS_DIR/bin/backend/copy"  # 0700: run as root, like the real backends
    cat > "$CUPS_DIR/root/cups-files.conf" <<EOF2
ServerRoot $CUPS_DIR/root
ServerBin $CUPS_DIR/bin
DataDir /usr/share/cups
RequestRoot $CUPS_DIR/spool
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
TempDir $CUPS_DIR/tmp
AccessLog $CUPS_DIR/log/access_log
ErrorLog $CUPS_DIR/log/error_log
PageLog $CUPS_DIR/log/page_log
FileDevice Yes
Sandboxing Relaxed
User lp
Group lp
SystemGroup root
EOF2
    cat > "$CUPS_DIR/root/cupsd.conf" <<EOF2
Listen $CUPS_DIR/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF2
    /usr/sbin/cupsd -f -c "$CUPS_DIR/root/cupsd.conf" -s "$CUPS_DIR/root/cups-files.conf" \
        2>"$CUPS_DIR/log/stderr" &
    echo $! > "$CUPS_DIR/pid"
    export CUPS_SERVER="$CUPS_DIR/cups.sock"
    local deadline=$((SECONDS + 30))
    until lpstat -r >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || { cat "$CUPS_DIR/log/stderr" >&2; fail "cupsd did not start"; }
        sleep 0.05
    done
    # A scheduler that has only just started may still turn a request away: each is asked
    # again until it is taken.
    for queue in "$@"; do
        cups_admin -p "$queue" -E -v "copy:$CUPS_OUT" -m raw
    done
    cups_admin -d "$1"
}

# cups_admin ARG...: lpadmin ARG..., asked again for up to 30 s until the scheduler takes it.
cups_admin() {
    local deadline=$((SECONDS + 30))
    until lpadmin "$@" 2>"$CUPS_DIR/lpadmin.err"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "lpadmin $*: $(cat "$CUPS_DIR/lpadmin.err")"
        sleep 0.1
    done
}

# wait_job N [SECONDS]: waits until job N has been copied out.
wait_job() {
    local deadline=$((SECONDS + ${2:-60}))
    until [ -f "$CUPS_OUT/job-$1.pdf" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { lpstat -o >&2; tail -20 "$CUPS_DIR/log/error_log" >&2 2>/dev/null; fail "job $1 never reached the printer"; }
        sleep 0.05
    done
}
