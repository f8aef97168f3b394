#!/usr/bin/env bash
# p.exe prints: Disk File writes FILE.pdf beside the file (pages, an embedded Tamil font and
# ink where the text stands, checked with poppler); a port sends the PDF to a private CUPS
# scheduler through lp; a refused job, a missing file, a file too large, a missing font, an
# unwritable target and an incomplete command line give their exit codes, silently with P.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups_lib.sh"
P_EXE="$(dirname "$ATREL_BIN")/p.exe"
[ -x "$P_EXE" ] || fail "no p.exe beside $ATREL_BIN"

line='வணக்கம் உலகம் ஸ்ரீ க்ஷ கொ கோ கை Latin words too. தமிழ் மொழி இனிமையானது.'
for i in $(seq 1 400); do printf '%s %d\r\n' "$line" "$i"; done > "$WORK/Long.tam"
printf '%s\n' "$line" > "$WORK/Short.tam"

# Disk File: the PDF beside the file, one page per screenful of lines, the Tamil font in it.
"$P_EXE" "$WORK/Long.tam" hplaser P || fail "Disk File print failed"
pages="$(pdfinfo "$WORK/Long.pdf" | awk '/^Pages:/ { print $2 }')"
[ "$pages" -ge 10 ] || fail "400 lines gave $pages pages"
pdffonts "$WORK/Long.pdf" | grep -E 'Tamil' | grep -Eq ' yes +yes ' || fail "no embedded subset Tamil font: $(pdffonts "$WORK/Long.pdf")"
[ "$(ls -A "$WORK" | tr '\n' ' ')" = "Long.pdf Long.tam Short.tam " ] || fail "files left: $(ls -A "$WORK")"

# Paragraphs without a line end, of any length, wrap over as many pages as they need, with
# every word on them (read back from the PDF; the Tamil words carry numbers, which survive
# the extraction whole): 200 KB of one Latin word, 900 KB of numbered Tamil words.
python3 - "$WORK/Wide.tam" "$WORK/Para.tam" <<'PY'
import sys
open(sys.argv[1], 'w').write('WWWWWWWWW ' * 20480)
words = ['வணக்கம்', 'தமிழ்', 'ஸ்ரீ', 'க்ஷேத்திரம்', 'புத்தகம்', 'கொடி', 'இனிமையானது']
open(sys.argv[2], 'w').write(' '.join('%s%d' % (words[i % 7], i) for i in range(36000)))
PY
"$P_EXE" "$WORK/Wide.tam" color P || fail "the wide paragraph did not print"
"$P_EXE" "$WORK/Para.tam" hplaser P || fail "the Tamil paragraph did not print"
wide_pages="$(pdfinfo "$WORK/Wide.pdf" | awk '/^Pages:/ { print $2 }')"
[ "$wide_pages" -ge 100 ] || fail "200 KB in one paragraph gave $wide_pages pages"
[ "$(pdftotext "$WORK/Wide.pdf" - | grep -o 'WWWWWWWWW' | wc -l)" -eq 20480 ] || fail "words lost"
# Every line as full as the first: the paragraph is not cut into pieces with short lines.
[ "$(pdftotext "$WORK/Wide.pdf" - | grep '^WWWWWWWWW' | awk '{ print NF }' | sort -u | wc -l)" -eq 1 ] \
    || fail "lines of unequal length: $(pdftotext "$WORK/Wide.pdf" - | grep '^WWWWWWWWW' | awk '{ print NF }' | sort | uniq -c)"
para_pages="$(pdfinfo "$WORK/Para.pdf" | awk '/^Pages:/ { print $2 }')"
[ "$para_pages" -ge 150 ] || fail "900 KB of Tamil in one paragraph gave $para_pages pages"
pdftotext "$WORK/Para.pdf" - | grep -oE '[0-9]+' | awk '$1 == n { n++ } END { print n }' > "$WORK/count"
[ "$(cat "$WORK/count")" -eq 36000 ] || fail "the Tamil words stop at number $(cat "$WORK/count")"
rm -f "$WORK"/Wide.* "$WORK"/Para.*

# Ink: the short file's page is dark where its one line stands and white below it.
"$P_EXE" "$WORK/Short.tam" color || fail "colour print failed"
pdftoppm -r 36 -gray -f 1 -l 1 "$WORK/Short.pdf" "$WORK/page"
dark_in_rows() {  # dark_in_rows FILE FIRST LAST: dark pixels in those rows of a PGM
    python3 - "$@" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pixels = parts[4] if len(parts[4]) == w * h else data[-w * h:]
first, last = int(sys.argv[2]), int(sys.argv[3])
print(sum(1 for y in range(first, min(last, h)) for x in range(w) if pixels[y * w + x] < 128))
PY
}
pgm="$(ls "$WORK"/page*.pgm | head -1)"
[ "$(dark_in_rows "$pgm" 28 40)" -gt 20 ] || fail "no ink where the text stands"
[ "$(dark_in_rows "$pgm" 60 350)" -eq 0 ] || fail "ink below the only line"

# Exit codes, with and without P.
set +e
"$P_EXE" "$WORK/Missing.tam" hplaser 2>"$WORK/err"; rc=$?
set -e
[ "$rc" -eq 3 ] || fail "missing file gave $rc"
grep -q 'Missing.tam: Input file not found' "$WORK/err" || fail "message: $(cat "$WORK/err")"
set +e
"$P_EXE" "$WORK/Missing.tam" hplaser P 2>"$WORK/err"; rc=$?
"$P_EXE" "$WORK/Short.tam" 2>/dev/null; rc2=$?
mkdir -p "$WORK/nofonts"
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
    "$WORK/nofonts" "$WORK/nofonts" > "$WORK/nofonts.conf"
FONTCONFIG_FILE="$WORK/nofonts.conf" "$P_EXE" "$WORK/Short.tam" hplaser 2>"$WORK/fonterr"; rc7=$?
mkdir -p "$WORK/Blocked.pdf"; printf 'x\n' > "$WORK/Blocked.tam"
"$P_EXE" "$WORK/Blocked.tam" epson 2>"$WORK/writeerr"; rc5=$?
truncate -s 40M "$WORK/Huge.tam"
"$P_EXE" "$WORK/Huge.tam" epson 2>"$WORK/hugeerr"; rc4=$?
# Only regular files are read: a device or a FIFO (which would wait for a writer for ever)
# is an input that cannot be read, and nothing is written beside it.
"$P_EXE" /dev/zero epson P 2>"$WORK/deverr"; rc3z=$?
mkfifo "$WORK/Pipe.tam"
timeout 10 "$P_EXE" "$WORK/Pipe.tam" epson 2>"$WORK/fifoerr"; rc3f=$?
set -e
[ "$rc4" -eq 4 ] && grep -q 'Huge.tam: Not enough memory' "$WORK/hugeerr" || fail "huge: $rc4 $(cat "$WORK/hugeerr")"
[ ! -e "$WORK/Huge.pdf" ] || fail "a PDF was written for a refused file"
[ "$rc3z" -eq 3 ] && [ ! -s "$WORK/deverr" ] || fail "/dev/zero: $rc3z $(cat "$WORK/deverr")"
[ "$rc3f" -eq 3 ] && grep -q 'Pipe.tam: Input file not found (not a regular file)' "$WORK/fifoerr" \
    || fail "FIFO: $rc3f $(cat "$WORK/fifoerr")"
[ ! -e "$WORK/Pipe.tam.pdf" ] && [ ! -e "$WORK/Pipe.pdf" ] || fail "a PDF was written beside the FIFO"

[ "$rc" -eq 3 ] && [ ! -s "$WORK/err" ] || fail "P: rc $rc, said: $(cat "$WORK/err")"
[ "$rc2" -eq 2 ] || fail "incomplete command line gave $rc2"
[ "$rc7" -eq 7 ] && grep -q 'Font file not found' "$WORK/fonterr" || fail "no fonts: $rc7 $(cat "$WORK/fonterr")"
[ "$rc5" -eq 5 ] && grep -q 'Output file write error' "$WORK/writeerr" || fail "unwritable: $rc5"
[ -d "$WORK/Blocked.pdf" ] || fail "the blocking directory was touched"

# The PDF's name standing for the input itself (a symbolic or a hard link): refused with
# exit 5, the text untouched, with P too.
mkdir -p "$WORK/links"
cp "$WORK/Short.tam" "$WORK/links/Sym.tam"; ln -s Sym.tam "$WORK/links/Sym.pdf"
cp "$WORK/Short.tam" "$WORK/links/Hard.tam"; ln "$WORK/links/Hard.tam" "$WORK/links/Hard.pdf"
set +e
"$P_EXE" "$WORK/links/Sym.tam" color 2>"$WORK/symerr"; rcs=$?
"$P_EXE" "$WORK/links/Hard.tam" hplaser P 2>"$WORK/harderr"; rch=$?
set -e
[ "$rcs" -eq 5 ] && grep -q 'Sym.pdf: Output file write error (it is the input file' "$WORK/symerr" \
    || fail "symbolic link: $rcs $(cat "$WORK/symerr")"
[ "$rch" -eq 5 ] && [ ! -s "$WORK/harderr" ] || fail "hard link: $rch $(cat "$WORK/harderr")"
cmp -s "$WORK/Short.tam" "$WORK/links/Sym.tam" && cmp -s "$WORK/Short.tam" "$WORK/links/Hard.tam" \
    || fail "a refused print changed its input"
[ -L "$WORK/links/Sym.pdf" ] || fail "the link was replaced"

# Ports: lpt1 without a setting goes to the default destination, a set variable names the
# queue; the job is a PDF titled with the file name.
start_cups atrel_default atrel_office
"$P_EXE" "$WORK/Short.tam" hplaser lpt1 P || fail "lpt1 print failed"
wait_job 1
head -c 5 "$CUPS_OUT/job-1.pdf" | grep -q '%PDF-' || fail "job 1 is not a PDF"
[ "$(cat "$CUPS_OUT/job-1.title")" = "Short.tam" ] || fail "title: $(cat "$CUPS_OUT/job-1.title")"
[ "$(pdfinfo "$CUPS_OUT/job-1.pdf" | awk '/^Pages:/ { print $2 }')" = 1 ] || fail "job 1 pages"
ATREL_COM2=atrel_office "$P_EXE" "$WORK/Long.tam" color com2 P || fail "com2 print failed"
wait_job 2
[ "$(pdfinfo "$CUPS_OUT/job-2.pdf" | awk '/^Pages:/ { print $2 }')" = "$pages" ] || fail "job 2 pages"
# The scheduler counts the job completed once the backend that copied it out has ended.
for _ in $(seq 1 600); do
    done_jobs="$(lpstat -W completed -o atrel_office)"
    grep -q 'atrel_office-2' <<<"$done_jobs" && break
    sleep 0.05
done
grep -q 'atrel_office-2' <<<"$done_jobs" || fail "job 2 was not on atrel_office: $done_jobs"

# A refused job: exit 5 with lp's reason, nothing on stderr with P; a port with no queue.
cupsreject atrel_office
set +e
ATREL_LPT2=atrel_office "$P_EXE" "$WORK/Short.tam" epson lpt2 2>"$WORK/lperr"; rc=$?
ATREL_LPT2=atrel_office "$P_EXE" "$WORK/Short.tam" epson lpt2 P 2>"$WORK/lperrq"; rcq=$?
"$P_EXE" "$WORK/Short.tam" epson com1 2>"$WORK/noqueue"; rcn=$?
set -e
[ "$rc" -eq 5 ] && grep -q 'not accepting jobs' "$WORK/lperr" || fail "refused: $rc $(cat "$WORK/lperr")"
[ "$rcq" -eq 5 ] && [ ! -s "$WORK/lperrq" ] || fail "refused with P: $rcq $(cat "$WORK/lperrq")"
[ "$rcn" -eq 5 ] && grep -q 'ATREL_COM1' "$WORK/noqueue" || fail "no queue: $rcn $(cat "$WORK/noqueue")"
echo "p_print_test passed"
