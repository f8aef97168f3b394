#!/usr/bin/env bash
# The viewer and printer started from the environment: F7 runs t.exe on a romanised file,
# F8 shows the Tamil it wrote in p.exe's pager and q brings the desktop back; Ctrl+F7 asks
# before printing, and Yes sends the PDF through lp to a private CUPS scheduler.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups_lib.sh"
P_EXE="$(dirname "$ATREL_BIN")/p.exe"
[ -x "$P_EXE" ] || fail "no p.exe beside $ATREL_BIN"

install_program
cp "$P_EXE" "$WORK/bin/p.exe"
printf 'vaNakkam ulakam sri\r\nksha ko kO kai\r\n' > "$WORK/a.txt"
if [ -x "$(dirname "$ATREL_BIN")/t.exe" ]; then
    cp "$(dirname "$ATREL_BIN")/t.exe" "$WORK/bin/t.exe"
else  # a build without the transliterator: a stand-in that writes the same Tamil text
    cat > "$WORK/bin/t.exe" <<'EOF2'
#!/bin/sh
printf 'வணக்கம் உலகம் ஸ்ரீ\r\nக்ஷ கொ கோ கை\r\n' > "$2"
EOF2
    chmod +x "$WORK/bin/t.exe"
fi
start_cups atrel_default

start_shell
type_line "LANG=C.UTF-8 CUPS_SERVER=$CUPS_SERVER $WORK/bin/atrel a.txt; echo rc=\$?"
wait_for 'Welcome to Atrel'
keys Enter
wait_gone 'Welcome to Atrel'
wait_row 1 "$WORK/a.txt.*1"

keys F7
wait_row 1 "$WORK/a.txt.*1"
wait_row 2 'vaNakkam ulakam sri'
[ -f "$CACHE/Temp.tam" ] || fail "t.exe wrote nothing"

# F8: the pager takes the whole screen with the Tamil text; q gives the desktop back.
keys F8
wait_for 'Temp\.tam +Page 1 of 1'
expect_row 0 '^வணக்கம் உலகம் ஸ்ரீ *$'
expect_row 1 '^க்ஷ கொ கோ கை *$'
keys q
wait_gone 'Page 1 of 1'
wait_row 1 "$WORK/a.txt.*1"
screen | grep -q 'Graphic screen\|Abnormal' && fail "the viewer's run was reported as failed"

# Ctrl+F7: the question first; Yes prints the transliterated file to lpt1's default queue.
keys C-F7
wait_for 'Print  .*a\.txt on'
wait_for 'Laser Jet Printer \?'
keys Enter
wait_job 1
head -c 5 "$CUPS_OUT/job-1.pdf" | grep -q '%PDF-' || fail "the job is not a PDF"
[ "$(cat "$CUPS_OUT/job-1.title")" = "Temp.tam" ] || fail "title: $(cat "$CUPS_OUT/job-1.title")"
wait_row 1 "$WORK/a.txt.*1"
screen | grep -q 'Output file write error\|Abnormal' && fail "the print was reported as failed"

keys M-x
wait_for 'Copyright'
keys Enter
wait_for '^rc=0'
echo "p_environment_test passed"
